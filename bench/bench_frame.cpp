// Frame overhead of the world against a plain loop doing the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace {

constexpr int kObjects = 1000;

class Spinner : public engine::Component {
  public:
    int turns = 0;
    void OnUpdate() override { benchmark::DoNotOptimize(++turns); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    int turns = 0;
    // Out of line, like a component's update in its own file: a real call per object.
    [[gnu::noinline]] void Update() override { benchmark::DoNotOptimize(++turns); }
};

void WorldFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
    world.Frame(engine::Time::kGameFrame); // starts
    for (auto _ : state)
        world.Frame(engine::Time::kGameFrame);
    state.counters["objects"] = kObjects;
}
BENCHMARK(WorldFrame);

void PlainLoopOfVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects) {
            PlainBase* p = o.get();
            benchmark::DoNotOptimize(p); // keeps the call virtual: the compiler could see the only type
            p->Update();
        }
    state.counters["objects"] = kObjects;
}
BENCHMARK(PlainLoopOfVirtualCalls);

} // namespace
