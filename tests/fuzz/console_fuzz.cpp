// libFuzzer target: the developer console's line parser and addressing take any script on the
// console's test scene without crashing, hanging or undefined behaviour; what it answers keeps the
// contract (an exit status of 0, 1 or 2, and a run that stops at its first error).
#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "tests/fuzz/fuzz_input.h"

#include <sstream>

namespace {

// A script may ask for more frames than a fuzz run can wait for; a few show the command works.
struct EnoughFrames {};
constexpr int kMostFrames = 64;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    world.setPrefs(prefs.get());
    std::ostringstream out;
    engine::Console console(world, out);
    int frames = 0;
    console.beforeFrame = [&frames](engine::World&) {
        if (++frames > kMostFrames) throw EnoughFrames{};
    };
    console.Execute("load ConsoleTestScene", 0);
    std::istringstream script{std::string(text)};
    try {
        const int status = console.Run(script);
        fuzz::Require(status >= 0 && status <= 2);
        if (status == 2) { // the run stopped at the error it printed last
            const std::string printed = out.str();
            const auto lastLine = printed.rfind('\n', printed.size() - 2) + 1; // npos + 1 is 0
            fuzz::Require(printed.compare(lastLine, 11, "ERROR line ") == 0);
        }
    } catch (const EnoughFrames&) {
    }
    engine::Log::TakeRecent();
    return 0;
}
