// Remote values from a server over HTTPS with its key pinned, through the world's HTTP client.
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/remote_config/https_backend.h"
#include "engine/remote_config/remote_config.h"
#include "tests/support/game_frame.h"
#include "tests/support/tls_test_server.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using test_support::TestRoute;
using test_support::TestServerKey;
using test_support::TlsTestServer;

// Members are destroyed in reverse order, so the world goes first and the server outlives it.
struct ServerFetch {
    TlsTestServer server;
    engine::World world;

    // Each call puts a new backend on the service of the same world. Values that are already
    // active have to survive the swap, which the failure test below relies on.
    engine::RemoteConfigService& use(const std::string& path, std::vector<std::string> pins,
                                     std::size_t maxBytes = 64 * 1024) {
        engine::HttpsBackendSettings settings{server.Url(path), std::move(pins)};
        settings.limits.maxBytes = maxBytes;
        settings.limits.totalTimeoutMs = 5000;
        engine::RemoteConfigService& service = engine::RemoteConfigOf(world);
        service.SetBackend(std::make_unique<engine::HttpsBackend>(world, settings));
        return service;
    }
    // Fetches and activates, running frames until both have completed.
    engine::ConfigInfo fetch(engine::RemoteConfigService& service) {
        bool done = false;
        // Activation is requested from inside the fetch's continuation, so it follows the answer.
        // Its bool is ignored, so `done` is set after a failed fetch too. An expiry of 0s makes
        // the service ask the backend and not rely on an earlier fetch.
        service.Fetch(0s, [&] { service.Activate([&](bool) { done = true; }); });
        // 1000 rounds of at least 5 ms give 5 s or more, in step with the 5000 ms request timeout,
        // so a fetch that hangs ends the loop instead of blocking the test run.
        for (int i = 0; i < 1000 && !done; ++i) {
            world.Frame(kFrame);
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_TRUE(done) << "the fetch never completed";
        return service.info();
    }
};

TEST(HttpsBackend, APinnedServersValuesBecomeActive) {
    ServerFetch f;
    f.server.Route("/remote.json", R"({"LockAllMissions": "1", "NextScreen": 0})");
    engine::RemoteConfigService& service = f.use("/remote.json", {TestServerKey::Primary().pin});
    std::string why;
    ASSERT_EQ(engine::HttpsBackend(f.world, {f.server.Url("/remote.json"), {TestServerKey::Primary().pin}})
                  .CheckDependencies(),
              engine::DependencyStatus::Available);
    EXPECT_EQ(f.fetch(service).lastFetchStatus, engine::LastFetchStatus::Success);
    EXPECT_EQ(service.GetString("LockAllMissions"), "1");
    // The JSON holds the number 0, which is read back as its text.
    EXPECT_EQ(service.GetString("NextScreen"), "0");
}

TEST(HttpsBackend, EveryWayTheServerFailsKeepsTheActiveValuesAndSaysWhy) {
    ServerFetch f;
    f.server.Route("/good.json", R"({"NextScreen": "1"})");
    f.server.Route("/busy.json", TestRoute(429, "slow down"));
    f.server.Route("/broken.json", "{\"NextScreen\": ");
    f.server.Route("/list.json", "[1, 2]");
    // More than 4000 bytes: over the limit of 1024 that its row sets, but far below the usual 64
    // KiB, so only the limit can refuse it.
    f.server.Route("/big.json", "{\"NextScreen\": \"" + std::string(4000, '1') + "\"}");
    engine::RemoteConfigService& first = f.use("/good.json", {TestServerKey::Primary().pin});
    // Makes "1" the active value first, so that there is something for the failures below to leave
    // alone.
    ASSERT_EQ(f.fetch(first).lastFetchStatus, engine::LastFetchStatus::Success);

    // The first row asks for the good path and changes only the pin. An empty `problem` matches
    // any text, because find("") returns 0, so those rows rest on the other checks.
    const struct {
        const char* path;
        std::string pin;
        std::size_t maxBytes;
        engine::FetchFailureReason reason;
        const char* problem;
    } cases[] = {
        {"/good.json", TestServerKey::Other().pin, 64 * 1024, engine::FetchFailureReason::Error,
         "pinned key"},
        {"/busy.json", TestServerKey::Primary().pin, 64 * 1024, engine::FetchFailureReason::Throttled, ""},
        {"/broken.json", TestServerKey::Primary().pin, 64 * 1024, engine::FetchFailureReason::Error,
         "line 1"},
        {"/list.json", TestServerKey::Primary().pin, 64 * 1024, engine::FetchFailureReason::Error,
         "JSON object"},
        {"/big.json", TestServerKey::Primary().pin, 1024, engine::FetchFailureReason::Error, ""},
        {"/missing.json", TestServerKey::Primary().pin, 64 * 1024, engine::FetchFailureReason::Error, "404"},
    };
    // The rows share one world, so the value from /good.json has to outlast all the failures in a
    // row, not just one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::RemoteConfigService& service = f.use(c.path, {c.pin}, c.maxBytes);
        const engine::ConfigInfo info = f.fetch(service);
        EXPECT_EQ(info.lastFetchStatus, engine::LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        EXPECT_NE(info.problem.find(c.problem), std::string::npos) << info.problem;
        // A throttled fetch is judged by its end time, not by a URL in the message. Asking for 50
        // s leaves room for the time that passes between the answer and this check.
        if (c.reason == engine::FetchFailureReason::Throttled)
            EXPECT_GT(info.throttledEndTime, std::chrono::system_clock::now() + 50s);
        else
            EXPECT_NE(info.problem.find(f.server.Url(c.path)), std::string::npos) << info.problem;
        EXPECT_EQ(service.GetString("NextScreen"), "1");
    }
}

TEST(HttpsBackend, WithoutANetworkTheFetchFailsAndAnUnpinnedBackendIsRefused) {
    ServerFetch f;
    f.server.Route("/remote.json", R"({"NextScreen": "1"})");
    engine::RemoteConfigService& service = f.use("/remote.json", {TestServerKey::Primary().pin});
    // The route exists and the pin is right, so the network flag alone makes this fetch fail. The
    // request count of 0 below shows that it failed before reaching the server.
    engine::PlatformOf(f.world).SetNetworkReachable(false);
    EXPECT_EQ(f.fetch(service).lastFetchStatus, engine::LastFetchStatus::Failure);
    EXPECT_EQ(f.server.RequestsFor("/remote.json"), 0);
    // Two settings are refused without a fetch: HTTPS with an empty pin list, and, below, a pin
    // with a plain http address.
    EXPECT_EQ(engine::HttpsBackend(f.world, {f.server.Url("/remote.json"), {}}).CheckDependencies(),
              engine::DependencyStatus::UnavailableInvalid);
    EXPECT_EQ(engine::HttpsBackend(f.world, {"http://127.0.0.1/x", {TestServerKey::Primary().pin}})
                  .CheckDependencies(),
              engine::DependencyStatus::UnavailableInvalid);
}

} // namespace
