/*
 * Steps a junction through its phases with a routine that waits, hides the current phase and shows
 * the next. Both OnStart and OnActivated go through start, which launches the routine only when no
 * phase object is missing. The phase index in count outlives a deactivation, so the cycle can
 * resume from it.
 */
#include "game/world/TrafficLightSystem.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace {
void show(const engine::Ref<engine::SceneObject>& phase, bool shown) {
    if (phase) phase->SetActive(shown);
}
} // namespace

std::string TrafficLightSystem::MissingPhases() const {
    std::string missing;
    // A list that is too short and an empty reference both count as missing: six good entries
    // report 6 and 7.
    for (int i = 0; i < kPhases; ++i)
        if (std::size_t(i) >= trafficLights.size() || !trafficLights[std::size_t(i)])
            missing += (missing.empty() ? "" : ", ") + std::to_string(i);
    if (missing.empty()) return {};
    std::string problem = "TrafficLightSystem on ";
    problem.append(name()).append(": no phase object ").append(missing).append(" (it needs ");
    problem.append(std::to_string(kPhases)).append(")");
    return problem;
}

void TrafficLightSystem::OnStart() {
    started_ = true;
    start(kLongPhaseSeconds);
}

// Deactivating the object stops the cycle; shown again, it goes on from the phase it stopped in, for
// that phase's full length.
void TrafficLightSystem::OnActivated() {
    // Before OnStart has run this does nothing, so the first cycle is begun there alone.
    if (started_) start(SecondsOf(count));
}

void TrafficLightSystem::start(int waitTime) {
    if (const std::string problem = MissingPhases(); !problem.empty()) {
        engine::Log::Error(problem);
        return;
    }
    StartRoutine("Lights", Lights(waitTime));
}

engine::Routine TrafficLightSystem::Lights(int waitTime) {
    for (;;) {
        co_await engine::WaitSeconds{double(waitTime)};
        // Brings a negative count into range too: -1 becomes 7, and the next phase is 0.
        const int previous = (count % kPhases + kPhases) % kPhases;
        count = previous == kPhases - 1 ? 0 : previous + 1;
        show(trafficLights[std::size_t(previous)], false);
        show(trafficLights[std::size_t(count)], true);
        waitTime = SecondsOf(count);
    }
}

namespace {
const auto registered = engine::Reflect<TrafficLightSystem>("TrafficLightSystem")
                            .Field("trafficLights", &TrafficLightSystem::trafficLights)
                            .Field("count", &TrafficLightSystem::count)
                            .Op("MissingPhases", &TrafficLightSystem::MissingPhases);
} // namespace
