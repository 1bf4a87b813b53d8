// The console commands of drawing.
#include "engine/console/console.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace engine {
namespace {

// The lambda runs while this constant is initialised, which adds the command without a call from
// elsewhere.
const bool registered = [] {
    Console::AddCommand("screenshot", [](Console& c, const std::vector<std::string>& args) {
        if (args.size() != 1 || args[0].empty())
            return c.Error("screenshot needs a file name: screenshot FILE");
        RenderScene& scene = RenderSceneOf(c.world());
        if (!scene.hasSurface)
            return c.Error("screenshot works only in a window run; this run draws nothing");
        // This only queues the path, so `ok` means the request was accepted, not that a file has
        // been written.
        scene.RequestScreenshot(args[0]);
        return Console::Outcome::ok;
    });
    return true;
}();

} // namespace
} // namespace engine
