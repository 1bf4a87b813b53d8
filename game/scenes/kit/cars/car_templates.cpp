// The player cars as templates "cars/car1" .. "cars/car9": the physics from the car's tuning, the
// drawn model on top, and what the parking mode needs on a player car.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/parking/Mission_Path_Follower_Parking.h"
#include "game/parking/PlayerScript.h"
#include "game/scenes/kit/cars/car_models.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/WheelVisual.h"

#include <string>

namespace {

// Gives the sound a child object of its own, so the car's crash, checkpoint and engine sources can
// be set up separately.
engine::AudioSource* sound(engine::World& world, engine::SceneObject* car, const char* name,
                           const char* clip) {
    engine::SceneObject* o = world.CreateObject(name, car);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::ClipLibrary::Find(clip);
    return source;
}

// The drawn wheels take the place of the colliders' wheels.
void followWheels(engine::SceneObject* car, engine::SceneObject* model) {
    auto* controller = car->GetComponent<engine::VehicleController>();
    engine::SceneObject* wheels = model->FindChild("Wheels");
    if (!controller || !wheels) return;
    // Pairs the drawn wheel and the wheel collider with the same index and stops at the shorter
    // list.
    for (std::size_t i = 0; i < wheels->childCount() && i < controller->wheels.size(); ++i) {
        auto* visual = wheels->child(i)->AddComponent<WheelVisual>();
        visual->wheel = controller->wheels[i];
        // The same test as in BuildModel, which turns wheels with a negative x by half a circle;
        // the two must agree for the hubs to face outwards.
        visual->mirrored = controller->tuning.wheels[i].position.x < 0;
    }
}

// Builds one complete player car. Without tuning it returns null before creating anything, and
// TuningOf has already logged the reason.
engine::SceneObject* buildCar(engine::World& world, int car) {
    const engine::VehicleTuning* tuning = car_models::TuningOf(car);
    if (!tuning) return nullptr;
    engine::SceneObject* root = engine::BuildVehicle(world, *tuning, car_models::TuningName(car));
    root->setTag("Player");
    // Tagged before the drawn model is added, since that brings a second object named "Body".
    if (engine::SceneObject* body = root->FindChild("Body")) body->setTag("Car");
    followWheels(root, car_models::BuildModel(world, root, car));

    // Each component is added first and then given its source, which is a child of the same root.
    auto* player = root->AddComponent<PlayerScript>();
    player->CollSound = sound(world, root, "CrashSound", "crash");
    auto* follower = root->AddComponent<Mission_Path_Follower_Parking>();
    follower->checkPointAudioSource = sound(world, root, "CheckPointSound", "checkpoint");
    auto* hum = sound(world, root, "EngineSound", "engine_hum");
    // The hum runs continuously from the start, at about a third of full volume. The crash and
    // checkpoint sources get neither setting here.
    hum->loop = true;
    hum->playOnAwake = true;
    hum->volume = 0.35f;
    root->AddComponent<EngineSound>()->source = hum;
    return root;
}

// The initialiser registers the nine templates at program start; the variable exists only to make
// it run. No tuning is read yet, because that happens when a template is built. The factory
// captures `car` by value, as the loop variable is gone by then.
const bool registered = [] {
    for (int car = 0; car < car_models::kCarCount; ++car)
        engine::TemplateCatalog::Register(car_models::TemplatePath(car),
                                          [car](engine::World& world) { return buildCar(world, car); });
    return true;
}();

} // namespace
