/*
 * Works out which light a group of lanes sees from a clock that OnUpdate advances and OnActivated
 * rewinds to zero.
 */
#include "engine/traffic/traffic_signal.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

#include <cmath>

namespace engine {

SignalLight TrafficSignal::LightOf(int group) const {
    if (lightsFrom) return lightsFrom(group);
    const float half = greenSeconds + amberSeconds + allRedSeconds;
    // The second fmod brings a negative offset into range: with a 33 s cycle, -5 becomes 28.
    float t = std::fmod(std::fmod(clock_ + offset, cycleSeconds()) + cycleSeconds(), cycleSeconds());
    // Odd groups are shifted by half a cycle: at the default timings, when t is 0 for group 0
    // (green), group 1 is at 16.5, which is red.
    if (group % 2 == 1) t = std::fmod(t + half, cycleSeconds());
    if (t < greenSeconds) return SignalLight::green;
    if (t < greenSeconds + amberSeconds) return SignalLight::amber;
    return SignalLight::red;
}

void TrafficSignal::OnActivated() { clock_ = 0.0f; }
void TrafficSignal::OnUpdate() { clock_ += world().time().deltaTime; }

namespace {
const auto registered = Reflect<TrafficSignal>("TrafficSignal")
                            .Field("greenSeconds", &TrafficSignal::greenSeconds)
                            .Field("amberSeconds", &TrafficSignal::amberSeconds)
                            .Field("allRedSeconds", &TrafficSignal::allRedSeconds)
                            .Field("offset", &TrafficSignal::offset)
                            .Op("LightOf", &TrafficSignal::LightOf);
}

} // namespace engine
