// The remote configuration service: completions on the main thread only, activation, the fetch
// states, and the local file of values.
#include "engine/remote_config/file_backend.h"
#include "engine/remote_config/remote_config.h"
#include "engine/remote_config/scripted_backend.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using engine::LastFetchStatus;

// A service with a scripted backend. The service owns the backend; the raw pointer lets a test
// give the answers and stays valid only while that backend is installed.
struct Service {
    engine::RemoteConfigService service;
    engine::ScriptedBackend* backend = nullptr;

    explicit Service(engine::DependencyStatus status = engine::DependencyStatus::Available) {
        auto scripted = std::make_unique<engine::ScriptedBackend>(status);
        // Taken before the move, which leaves `scripted` null.
        backend = scripted.get();
        service.SetBackend(std::move(scripted));
    }
};

TEST(RemoteConfigService, CompletesNothingUntilTheMainThreadDeliversThenInRequestOrder) {
    Service s;
    std::vector<std::string> order;
    s.service.CheckAndFixDependencies([&](engine::DependencyStatus status) {
        order.push_back(status == engine::DependencyStatus::Available ? "available" : "missing");
    });
    const engine::RemoteConfigTask fetch = s.service.Fetch(0s, [&] { order.push_back("fetched"); });
    // The pending state shows as soon as the fetch is requested, with no delivery needed.
    EXPECT_EQ(s.service.info().lastFetchStatus, LastFetchStatus::Pending);
    ASSERT_TRUE(s.backend->Succeed({{"NextScreen", "1"}}));
    EXPECT_TRUE(order.empty()) << "answered, but not yet delivered";
    EXPECT_FALSE(fetch.isCompleted());

    s.service.DeliverCompletions();
    // One delivery runs both continuations, and in the order of the requests.
    EXPECT_EQ(order, (std::vector<std::string>{"available", "fetched"}));
    EXPECT_TRUE(fetch.isCompleted());
    EXPECT_EQ(s.service.info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(s.service.GetString("NextScreen"), "") << "fetched values wait for activation";

    bool activated = false;
    // Activation waits for a delivery as well, so the value is still empty on the next line and
    // "1" only after DeliverCompletions.
    s.service.Activate([&](bool any) { activated = any; });
    EXPECT_EQ(s.service.GetString("NextScreen"), "");
    s.service.DeliverCompletions();
    EXPECT_TRUE(activated);
    EXPECT_EQ(s.service.GetString("NextScreen"), "1");
    EXPECT_EQ(s.service.GetString("LockAllMissions"), "") << "an absent key reads empty";
}

TEST(RemoteConfigService, ReportsEachWayAFetchCanEnd) {
    Service s;
    const auto until = std::chrono::system_clock::now() + 1h;
    s.service.Fetch(0s, {});
    s.backend->Throttle(until);
    s.service.DeliverCompletions();
    EXPECT_EQ(s.service.info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(s.service.info().lastFetchFailureReason, engine::FetchFailureReason::Throttled);
    EXPECT_EQ(s.service.info().throttledEndTime, until);

    // The throttle end is still an hour away, yet this fetch reaches the backend: its Error
    // replaces the Throttled reason.
    s.service.Fetch(0s, {});
    s.backend->Fail("server said no");
    s.service.DeliverCompletions();
    EXPECT_EQ(s.service.info().lastFetchFailureReason, engine::FetchFailureReason::Error);
    EXPECT_EQ(s.service.info().problem, "server said no");

    // A second fetch while one is under way asks the backend nothing and finds it still pending.
    s.service.Fetch(0s, {});
    // Starts as Success, so Pending can only come from the continuation having run.
    LastFetchStatus seen = LastFetchStatus::Success;
    s.service.Fetch(0s, [&] { seen = s.service.info().lastFetchStatus; });
    EXPECT_EQ(s.backend->waitingFetches(), 1u);
    // The first fetch is never answered. The second one's continuation is delivered all the same
    // and does not wait for it.
    s.service.DeliverCompletions();
    EXPECT_EQ(seen, LastFetchStatus::Pending);
}

TEST(RemoteConfigService, AFetchWithinTheCacheExpiryAsksNothingAndZeroAlwaysAsks) {
    Service s;
    s.service.Fetch(0s, {});
    s.backend->Succeed({{"k", "v"}});
    // The delivered success is what the next fetch's expiry is measured against: it is far younger
    // than 1h, so the backend is left alone.
    s.service.DeliverCompletions();
    s.service.Fetch(1h, {});
    EXPECT_EQ(s.backend->waitingFetches(), 0u);
    // Finishes the cached fetch first, so that the last one is not requested while another is
    // under way.
    s.service.DeliverCompletions();
    s.service.Fetch(0s, {});
    EXPECT_EQ(s.backend->waitingFetches(), 1u);
}

TEST(RemoteConfigService, ActivatesOnlyNewValuesAndDefaultsFillTheGaps) {
    Service s;
    s.service.SetDefaults({{"a", "default"}, {"b", "default"}});
    s.service.Fetch(0s, {});
    s.backend->Succeed({{"a", "fetched"}});
    s.service.DeliverCompletions();
    std::vector<bool> activations;
    s.service.Activate([&](bool any) { activations.push_back(any); });
    s.service.DeliverCompletions();
    // Nothing was fetched since the first activation, so this one reports false.
    s.service.Activate([&](bool any) { activations.push_back(any); });
    s.service.DeliverCompletions();
    EXPECT_EQ(activations, (std::vector<bool>{true, false}));
    // A fetched value wins over the default for "a". "b" was not in the answer and falls back to
    // its default.
    EXPECT_EQ(s.service.GetString("a"), "fetched");
    EXPECT_EQ(s.service.GetString("b"), "default");
}

TEST(RemoteConfigService, WithoutABackendTheDependencyIsMissing) {
    engine::RemoteConfigService service;
    // Starts as the opposite of the expected result, so the check fails if the continuation never
    // runs.
    engine::DependencyStatus status = engine::DependencyStatus::Available;
    service.CheckAndFixDependencies([&](engine::DependencyStatus s) { status = s; });
    service.DeliverCompletions();
    EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
}

// The process id in the folder's name keeps test processes that run side by side apart. Tests
// within one process reuse the name one after another, as TearDown removes the folder each time.
class RemoteValuesFile : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("remote_values_" + std::to_string(getpid()));
    // Built from `dir`, which therefore has to be declared before it.
    std::filesystem::path file = dir / "remote.json";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream replaces the old content and is closed at the end of the statement, so
    // the text is in the file before the next read.
    void write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(RemoteValuesFile, ValuesAreTheirTextAndBadFilesSayWhatIsWrong) {
    // Covers a string, a number, a boolean and a leading blank: 1 becomes "1", true becomes
    // "true", and " 1" keeps its space.
    write(R"({"LockAllMissions": "1", "NextScreen": 1, "Flag": true, "Blank": " 1"})");
    const auto values = engine::ReadRemoteValuesFile(file);
    ASSERT_TRUE(values.ok()) << values.error();
    EXPECT_EQ(*values,
              (engine::RemoteValues{
                  {"Blank", " 1"}, {"Flag", "true"}, {"LockAllMissions", "1"}, {"NextScreen", "1"}}));

    // Each row pairs a file's text with a part of the expected message. The last is 71,680 blanks,
    // which must be refused for its size and not as broken JSON.
    const std::pair<std::string, const char*> bad[] = {
        {R"({"NextScreen": "1")", "line 1, column"},
        {R"(["NextScreen"])", "expected a JSON object"},
        {R"({"NextScreen": null})", "NextScreen must be a string, a number or true/false"},
        {R"({"NextScreen": {"on": 1}})", "NextScreen must be a string, a number or true/false"},
        {std::string(70 * 1024, ' '), "larger than"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(message);
        write(text);
        const auto refused = engine::ReadRemoteValuesFile(file);
        EXPECT_FALSE(refused.ok());
        // The message has to start the reason with the file's path, so that whoever reads it knows
        // which file to mend.
        EXPECT_NE(refused.error().find(file.string() + ": "), std::string::npos) << refused.error();
        EXPECT_NE(refused.error().find(message), std::string::npos) << refused.error();
    }
    std::filesystem::remove(file);
    const auto missing = engine::ReadRemoteValuesFile(file);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("no such file"), std::string::npos) << missing.error();
    EXPECT_FALSE(engine::ReadRemoteValuesFile(dir).ok()) << "a folder is not a file";
}

TEST_F(RemoteValuesFile, TheFileBackendReadsAfreshAtEveryFetch) {
    engine::RemoteConfigService service;
    service.SetBackend(std::make_unique<engine::FileBackend>(file));
    write(R"({"NextScreen": "0"})");
    // Fetch and activation are both requested before anything is delivered, and the value is
    // checked only after two deliveries. The next round delivers between the two requests instead.
    service.Fetch(0s, {});
    service.Activate({});
    service.DeliverCompletions();
    service.DeliverCompletions();
    EXPECT_EQ(service.GetString("NextScreen"), "0");
    // The same backend object stays installed, so reading "1" below shows that it went back to the
    // file and did not keep the first content.
    write(R"({"NextScreen": "1"})");
    service.Fetch(0s, {});
    service.DeliverCompletions();
    service.Activate({});
    service.DeliverCompletions();
    EXPECT_EQ(service.GetString("NextScreen"), "1");
    // An unclosed object fails to parse. The failure must show in the status and leave the "1" of
    // the last activation in place.
    write("{");
    service.Fetch(0s, {});
    service.DeliverCompletions();
    EXPECT_EQ(service.info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service.GetString("NextScreen"), "1") << "a failed fetch keeps the active values";
}

} // namespace
