// Building each of the game's scenes headless, as a load behind the loading screen does: the ratio of
// every scene's time to "MainScene"'s is the figure that matters (a parking level should not cost a
// player many times the transport world's load).
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/state/Game_Manager.h"

#include <benchmark/benchmark.h>

namespace {

void LoadScene(benchmark::State& state, const char* scene) {
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    world.setPrefs(prefs.get());
    Game_Manager::Instance()->Reset();
    for (auto _ : state) {
        world.LoadSceneImmediately(scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(LoadScene, MainScene, "MainScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, ParkingScene, "ParkingScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, garage_scene, "garage_scene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, DepotJobs, "DepotJobs")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, AircraftShowcase, "AircraftShowcase")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, Startup, "Startup")->Unit(benchmark::kMillisecond);

} // namespace
