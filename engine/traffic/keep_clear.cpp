/*
 * Maintains a process-wide list of raw pointers to active KeepClear components: activation adds an
 * entry, and deactivation and destruction each remove it.
 */
#include "engine/traffic/keep_clear.h"

#include "engine/core/registry.h"

#include <algorithm>

namespace engine {

std::vector<KeepClear*> KeepClear::live_;

void KeepClear::OnActivated() {
    // Activating twice still leaves a single entry.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void KeepClear::OnDeactivated() { std::erase(live_, this); }

void KeepClear::OnDestroyed() { std::erase(live_, this); }

namespace {
const auto registered = Reflect<KeepClear>("KeepClear").Field("radius", &KeepClear::radius);
}

} // namespace engine
