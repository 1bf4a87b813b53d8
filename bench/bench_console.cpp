// The console driving many headless frames of an empty scene.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/console/console.h"
#include "engine/core/catalog.h"
#include "engine/core/world.h"

namespace {

// The world, console and script are built anew in every iteration, so their setup is timed along
// with the 100,000 frames. Registering the scene stays outside the timed loop, and DoNotOptimize
// keeps the result in use.
void ConsoleHundredThousandFrames(benchmark::State& state) {
    engine::SceneCatalog::Register("BenchEmptyScene", [](engine::World&) {});
    for (auto _ : state) {
        engine::World world;
        std::ostringstream out;
        engine::Console console(world, out);
        std::istringstream script("load BenchEmptyScene\nframes 100000\n");
        benchmark::DoNotOptimize(console.Run(script));
    }
}
BENCHMARK(ConsoleHundredThousandFrames)->Unit(benchmark::kMillisecond);

} // namespace
