/*
 * Keeps the points of a line, hands them out in world space and enters the line in its world's
 * render scene while it is active.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_scene.h"

#include <algorithm>

namespace engine {

// A negative count empties the line; going from 2 to 4 points keeps the first two and adds two at
// the origin.
void LineRenderer::setPositionCount(int count) { positions.resize(std::size_t(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    // A bad index is logged and changes nothing; the line does not grow here, so the count has to
    // be set first.
    if (index < 0 || index >= positionCount()) {
        Log::Error("line renderer on " + name() + ": point " + std::to_string(index) + " is outside its " +
                   std::to_string(positionCount()) + " points");
        return;
    }
    positions[std::size_t(index)] = position;
}

void LineRenderer::WorldPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    if (useWorldSpace) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    // The points get w = 1, so the object's position moves them as well as its rotation and scale.
    const glm::mat4 toWorld = transform().localToWorld();
    for (const glm::vec3& p : positions)
        out.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
}

void LineRenderer::OnActivated() { RenderSceneOf(world()).Add(*this); }
void LineRenderer::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
const auto registered =
    Reflect<LineRenderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::setPositionCount);
} // namespace

} // namespace engine
