// Backends may answer on their own threads; the service's state and the continuations stay on the
// thread that delivers. Built and run under ThreadSanitizer too (see tests/CMakeLists.txt).
#include "engine/remote_config/remote_config.h"
#include "engine/remote_config/scripted_backend.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(RemoteConfigThreads, AnswersFromOtherThreadsAreDeliveredOnTheMainThreadOnly) {
    engine::RemoteConfigService service;
    auto scripted = std::make_unique<engine::ScriptedBackend>();
    engine::ScriptedBackend* backend = scripted.get();
    service.SetBackend(std::move(scripted));

    const std::thread::id mainThread = std::this_thread::get_id();
    std::string published; // what the game would publish: written by continuations only
    int delivered = 0;
    for (int round = 0; round < 50; ++round) {
        service.Fetch(0s, [&] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++delivered;
            service.Activate([&](bool) { published = service.GetString("NextScreen"); });
        });
        std::thread answer([backend, round] {
            while (!backend->Succeed({{"NextScreen", std::to_string(round)}}))
                std::this_thread::yield();
        });
        // The main thread keeps running frames while the answer comes in.
        while (delivered <= round) {
            service.DeliverCompletions();
            EXPECT_TRUE(published.empty() || std::stoi(published) <= round);
        }
        answer.join();
        service.DeliverCompletions();
        EXPECT_EQ(published, std::to_string(round));
    }
}

TEST(RemoteConfigThreads, AnAnswerAfterTheServiceIsGoneIsDropped) {
    std::function<void(engine::FetchResult)> late;
    struct Keeper : engine::RemoteConfigBackend {
        std::function<void(engine::FetchResult)>& keep;
        explicit Keeper(std::function<void(engine::FetchResult)>& k) : keep(k) {}
        engine::DependencyStatus CheckDependencies() override { return engine::DependencyStatus::Available; }
        void Fetch(std::function<void(engine::FetchResult)> done) override { keep = std::move(done); }
    };
    {
        engine::RemoteConfigService service;
        service.SetBackend(std::make_unique<Keeper>(late));
        service.Fetch(0s, [] { ADD_FAILURE() << "never delivered"; });
    }
    std::thread([&] { late(engine::FetchResult{}); }).join();
}

} // namespace
