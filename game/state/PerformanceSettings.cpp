/*
 * Applies the frame rate, resolution and sleep settings once, when the component starts.
 */
#include "game/state/PerformanceSettings.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/display/display.h"

void PerformanceSettings::OnStart() {
    world().time().targetFrameRate = engine::Time::kGameFrameRate;
    engine::Display& display = engine::DisplayOf(world());
    const glm::ivec2 screen = display.currentResolution();
    // Both sides are scaled alike to keep the aspect ratio, and the casts drop any fraction: 1920
    // x 1080 becomes 1536 x 864, while a width of 1366 becomes 1092.
    display.SetResolution(int(float(screen.x) * 0.8f), int(float(screen.y) * 0.8f), true);
    display.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

namespace {
const auto registered = engine::Reflect<PerformanceSettings>("PerformanceSettings");
} // namespace
