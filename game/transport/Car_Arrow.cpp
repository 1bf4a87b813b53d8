#include "game/transport/Car_Arrow.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/transport/CarParking_Point.h"

void Car_Arrow::OnStart() {
    // The bay of the mission being played: other missions' bays are in the scene too, hidden.
    world().ForEachObject([this](engine::SceneObject& o) {
        auto* bay = o.GetComponent<CarParking_Point>();
        if (!target && bay && bay->isLive()) target = &o;
    });
}

void Car_Arrow::OnUpdate() {
    if (target) transform().LookAt(target->transform().position());
}

namespace {
const auto registered =
    engine::Reflect<Car_Arrow>("Car_Arrow").Field("target", &Car_Arrow::target).Field("pos", &Car_Arrow::pos);
} // namespace
