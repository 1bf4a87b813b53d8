/*
 * Keeps a duplicate-free list of the colliders in a volume, dropping dead ones at each Enter, Exit
 * and Refresh.
 */
#include "game/transport/TriggerOccupants.h"

#include "engine/physics/collider.h"

#include <algorithm>

bool TriggerOccupants::Enter(engine::Collider& collider) {
    Refresh();
    // A repeated enter adds nothing, so a single Exit removes the collider.
    if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& c) { return c.get() == &collider; }))
        inside_.emplace_back(&collider);
    return true;
}

bool TriggerOccupants::Exit(engine::Collider& collider) {
    std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& c) { return c.get() == &collider; });
    return Refresh();
}

bool TriggerOccupants::Refresh() {
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& c) { return !c || !c->isLive(); });
    return occupied();
}
