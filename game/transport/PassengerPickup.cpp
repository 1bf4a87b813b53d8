/*
 * Looks for a parked limousine at intervals and, once one is found, sends the waiting passengers
 * to a door point beside it. From then on the search is over and OnUpdate only watches for
 * arrivals, hiding each passenger after a short wait at the door. Arrival is read from
 * allow_to_enter, which Passanger_ clears when it stops.
 */
#include "game/transport/PassengerPickup.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/transport/Passanger_.h"

namespace {
constexpr float kLookSeconds = 0.5f;
constexpr float kDoorOut = 1.3f; // metres beside the car's middle
} // namespace

// The look-alikes parked in the bays of a drop-off stand at the top of the scene.
engine::SceneObject* PassengerPickup::parkedLimousine() const {
    const glm::vec3 here = transform().position();
    // rfind from position 0 tests only the start of the name, so a suffix after the prefix still
    // matches. The distance counts height as well.
    for (const auto& o : world().roots())
        if (o->activeInHierarchy() && o->name().rfind(limousine, 0) == 0 &&
            glm::distance(o->transform().position(), here) <= radius)
            return o.get();
    return nullptr;
}

void PassengerPickup::walkTo(engine::SceneObject& car) {
    engine::SceneObject* door = world().CreateObject("LimousineDoor", &sceneObject());
    door->transform().setPosition(car.transform().position() + car.transform().right() * kDoorOut);
    for (const auto& p : passengers) {
        if (!p) continue;
        // Set before the walk starts, because without it the passenger would go right up to the
        // door point and allow_to_enter would stay true.
        p->is_destination = true;
        p->RunAnimaiton(door, true);
    }
    // One timer per entry, empty ones included, so the indices match those of passengers; the list
    // must not grow after this.
    atDoor_.assign(passengers.size(), 0.0f);
    called_ = true;
}

void PassengerPickup::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (!called_) {
        sinceLook_ += dt;
        if (sinceLook_ < kLookSeconds) return;
        sinceLook_ = 0.0f;
        if (engine::SceneObject* car = parkedLimousine()) walkTo(*car);
        return;
    }
    // A passenger who has stopped at the door gets in a moment later.
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        Passanger_* p = passengers[i].get();
        // Skips empty entries, those still walking and those already hidden.
        if (!p || p->allow_to_enter || !p->sceneObject().activeSelf()) continue;
        atDoor_[i] += dt;
        if (atDoor_[i] >= boardingSeconds) p->sceneObject().SetActive(false);
    }
}

namespace {
const auto registered = engine::Reflect<PassengerPickup>("PassengerPickup")
                            .Field("passengers", &PassengerPickup::passengers)
                            .Field("radius", &PassengerPickup::radius)
                            .Field("limousine", &PassengerPickup::limousine)
                            .Field("boardingSeconds", &PassengerPickup::boardingSeconds);
} // namespace
