/*
 * Creates one object per template, at the place with the same index, whenever the mission object
 * becomes active. made_ remembers them, so a later activation replaces only those that are gone.
 */
#include "game/transport/MissionProps.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

void MissionProps::OnActivated() {
    made_.resize(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (made_[i]) continue; // still standing from an earlier start
        if (i >= places.size() || !places[i]) {
            engine::Log::Error("MissionProps on " + name() + ": no place for " + templates[i]);
            // Only this entry is skipped; it stays empty in made_ and is tried again at the next
            // activation.
            continue;
        }
        const engine::Transform& at = places[i]->transform();
        made_[i] = world().Instantiate(templates[i], at.position(), at.rotation());
    }
}

namespace {
const auto registered = engine::Reflect<MissionProps>("MissionProps")
                            .Field("templates", &MissionProps::templates)
                            .Field("places", &MissionProps::places);
} // namespace
