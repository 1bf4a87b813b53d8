// A scripted window run told to end (SIGTERM from a test harness or a service manager, SIGINT from a
// terminal) stops at the next frame and quits as a player's quit does: the saves so far are kept and
// the store opens cleanly afterwards.
#include "engine/prefs/preference_store.h"
#include "tests/support/child_process.h"
#include "tests/support/window_shots.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

struct ScriptQuit : test_support::WindowRun {
    ScriptQuit() : WindowRun(TOWLINE_BINARY) {}
};

TEST_F(ScriptQuit, ASignalEndsAScriptedWindowRunPromptlyAndCleanly) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
    const std::filesystem::path script = folder() / "long.console";
    // Far longer than the test waits: the run ends only if the signal ends it.
    std::ofstream(script) << "load garage_scene\nprefs set quitProbe 7\nprefs get quitProbe\n"
                             "frames 100000\nprefs set quitProbe 8\n";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        auto spawned =
            towline_test::ChildProcess::Spawn({TOWLINE_BINARY, "--width", "1280", "--height", "720",
                                               "--data-dir", folder().string(), "--script", script.string()});
        ASSERT_TRUE(spawned.ok()) << spawned.error();
        auto run = std::move(*spawned);
        ASSERT_TRUE(run->WaitForLine("prefs quitProbe = 7", 120s)) << "the script never got going";
        run->CollectFor(500ms); // into its frames
        const std::optional<int> status = run->SignalAndReap(signal, 20s);
        ASSERT_TRUE(status) << "still running after the signal";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;

        const auto store = engine::PreferenceStore::Open(folder());
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ((*store)->GetInt("quitProbe"), 7)
            << "the save before the signal is kept, no line after it ran";
    }
}

} // namespace
