// The window program killed with SIGKILL at random moments of a run: while it starts and opens the
// store, while it loads the menu and makes the first-run grant, and among a script's saves. After each
// kill the store must open without a word of damage and hold the last save the run acknowledged.
// TOWLINE_KILL_ROUNDS / 20 runs are killed (10 unless set).
#include "engine/prefs/preference_store.h"
#include "tests/support/child_process.h"
#include "tests/support/window_shots.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kKey = "killProbe";
constexpr int kSavesPerRun = 400;

int WindowKillRounds() {
    const char* text = std::getenv("TOWLINE_KILL_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return std::max(1, (rounds > 0 ? rounds : 200) / 20);
}

// Saves base+1, base+2, ... one a frame, each answered with "prefs killProbe = N" once saved.
std::string SavingScript(int base) {
    std::string script = "load garage_scene\nframes 2\n";
    for (int i = 1; i <= kSavesPerRun; ++i) {
        const std::string value = std::to_string(base + i);
        script += "prefs set " + std::string(kKey) + " " + value + "\nprefs get " + kKey + "\nframes 1\n";
    }
    return script;
}

// The highest value a run acknowledged, if any.
std::optional<int> LastAcknowledged(const std::vector<std::string>& lines) {
    const std::string prefix = std::string("prefs ") + kKey + " = ";
    std::optional<int> last;
    for (const std::string& line : lines) {
        if (line.starts_with(prefix)) last = std::atoi(line.c_str() + prefix.size());
    }
    return last;
}

struct WindowKills : test_support::WindowRun {
    WindowKills() : WindowRun(TOWLINE_BINARY) {}

    void SetUp() override {
        WindowRun::SetUp();
        engine::PreferenceStore::SetLogSink([this](engine::PrefsLogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            if (level == engine::PrefsLogLevel::error) errors_.push_back(line);
        });
    }
    void TearDown() override {
        engine::PreferenceStore::SetLogSink(nullptr);
        WindowRun::TearDown();
    }

    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

    std::mutex mutex_;
    std::vector<std::string> errors_;
};

TEST_F(WindowKills, TheLastAcknowledgedSaveSurvivesAKilledWindowRun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: these tests run under xvfb-run";
    const int rounds = WindowKillRounds();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    const fs::path script = folder() / "saves.console";

    int stored = 0, acknowledgedRuns = 0;
    std::chrono::milliseconds firstSave(0); // from the start to the first acknowledged save, learnt in run 0
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("run " + std::to_string(round));
        const int base = (round + 1) * 10000;
        std::ofstream(script) << SavingScript(base);
        const auto started = std::chrono::steady_clock::now();
        auto spawned =
            towline_test::ChildProcess::Spawn({TOWLINE_BINARY, "--width", "1280", "--height", "720",
                                               "--data-dir", folder().string(), "--script", script.string()});
        ASSERT_TRUE(spawned.ok()) << spawned.error();
        auto run = std::move(*spawned);
        if (round == 0) {
            ASSERT_TRUE(run->WaitForLines(1, 120s)) << "the first run saved nothing";
            firstSave = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            run->CollectFor(std::chrono::microseconds(int(share(random) * 2e6)));
        } else {
            // Anywhere from the program's start to well into its saves.
            run->CollectFor(
                std::chrono::microseconds(int(share(random) * 1500.0 * (firstSave.count() + 2000))));
        }
        const int status = run->KillAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the run ended by itself: " << status;

        const std::optional<int> acknowledged = LastAcknowledged(run->Lines());
        acknowledgedRuns += acknowledged.has_value();
        const auto opened = engine::PreferenceStore::Open(folder());
        ASSERT_TRUE(opened.ok()) << opened.error();
        const auto& store = *opened;
        const int now = store->GetInt(kKey);
        // The save after the last answer may have been made before the kill, never more than that.
        const int before = acknowledged.value_or(stored);
        const int next = acknowledged ? *acknowledged + 1 : base + 1;
        EXPECT_TRUE(now == before || now == next) << "holds " << now << " after acknowledging " << before;
        stored = now;
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
    RecordProperty("window_kills", rounds);
    RecordProperty("window_runs_with_acknowledged_saves", acknowledgedRuns);
    std::printf("window kill harness: %d killed window runs, %d of them after acknowledged saves, 0 lost\n",
                rounds, acknowledgedRuns);
}

} // namespace
