/*
 * Puts CloudInitialize and IFAnalytics on one object that survives loads, taking a CloudInitialize
 * already in the world as the sign that this was done.
 */
#include "game/scenes/startup/services_object.h"

#include "engine/core/world.h"
#include "game/services/CloudInitialize.h"
#include "game/services/IFAnalytics.h"

namespace services_object {

void BuildOnce(engine::World& world) {
    if (world.FindFirst<CloudInitialize>()) return;
    engine::SceneObject* object = world.CreateObject(kName);
    object->AddComponent<CloudInitialize>();
    object->AddComponent<IFAnalytics>();
    world.MarkSurvivesLoads(object);
}

} // namespace services_object
