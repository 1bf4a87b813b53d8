/*
 * Places a bride and groom at each limousine drop-off in the mission content. For each matching
 * mission the bays are averaged into one centre, which carries the pickup component, and the two
 * guests stand ahead of it, turned back towards the bays. The guests share one animation
 * controller, and the pickup holds them in its passenger list.
 */
#include "game/scenes/main_scene/limo_guests.h"

#include "engine/core/heading.h"
#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/ui/animator.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/transport/Passanger_.h"
#include "game/transport/PassengerPickup.h"

#include <string>

namespace limo_guests {
namespace {

namespace palette = engine::palette;

// Standing still, or a walk that bobs the body along.
engine::AnimatorControllerPtr guestController() {
    // Made on the first call and then shared by all guests, so a change to it reaches each of
    // them.
    static const engine::AnimatorControllerPtr made = [] {
        auto stand = std::make_shared<engine::AnimationClip>();
        stand->name = "Stand";
        // The single key at zero puts the body back in its rest position after a walk.
        stand->Move("Model", {{0.0f, glm::vec3(0.0f)}});
        auto walk = std::make_shared<engine::AnimationClip>();
        walk->name = "Walk";
        // One cycle lasts half a second: the body rises 0.06 by the middle while it rolls from -3
        // to 3 degrees and back. First and last keys are equal, so the loop has no jump.
        walk->Move("Model", {{0.0f, glm::vec3(0.0f)}, {0.25f, {0.0f, 0.06f, 0.0f}}, {0.5f, glm::vec3(0.0f)}})
            .Rotate("Model", {{0.0f, {0, 0, -3}}, {0.25f, {0, 0, 3}}, {0.5f, {0, 0, -3}}})
            .Looping();
        auto c = std::make_shared<engine::AnimatorController>("Guest");
        // "Walk" is the switch that code sets and "Walking" is the state it leads to; the
        // transitions below depend on both spellings.
        c->AddBool("Walk").AddState("Stand", stand).AddState("Walking", walk);
        c->AddTransition("Stand", "Walking", {{"Walk", engine::AnimatorCondition::Mode::If}});
        c->AddTransition("Walking", "Stand", {{"Walk", engine::AnimatorCondition::Mode::IfNot}});
        return c;
    }();
    return made;
}

Passanger_* guest(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec3 at,
                  float heading, glm::vec4 outfit, glm::vec4 trousers) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->transform().setPositionAndRotation(at, engine::YawRotation(heading));
    // The child has to be called "Model", because the clips address it by that name.
    looks::AddMesh(world, o, "Model", looks::Cached("guest/" + std::to_string(int(outfit.r * 100)), [&] {
                       return engine::vehicles::Pedestrian(outfit, trousers);
                   }));
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(guestController());
    auto* passenger = o->AddComponent<Passanger_>();
    passenger->anim = animator;
    return passenger;
}

// A couple in front of the bays of one drop-off, facing them.
void dropOff(engine::World& world, engine::SceneObject* root, const mission_content::Mission& m) {
    glm::vec3 centre{0.0f};
    // Averages by adding each bay's share: two bays at x = 10 and x = 14 add 5 and 7, which makes
    // 12.
    for (const auto& bay : m.CarParking_Points)
        centre += bay.position / float(m.CarParking_Points.size());
    // The first bay's heading stands for the whole row. The list must not be empty here, which
    // Build checks before calling.
    const float heading = m.CarParking_Points.front().heading;
    const glm::quat facing = engine::YawRotation(heading);
    engine::SceneObject* o = world.CreateObject("LimoPickup" + std::to_string(m.index + 1), root);
    o->transform().setPosition(centre);
    auto* pickup = o->AddComponent<PassengerPickup>();
    pickup->radius = 10.0f;
    // A point 6.5 ahead of the centre in the bays' own direction; at heading 0 that is towards +Z.
    // The guests' offsets are turned the same way, so the couple stays side by side at any
    // heading.
    const glm::vec3 front = centre + facing * glm::vec3(0.0f, 0.0f, 6.5f);
    pickup->passengers.emplace_back(guest(world, o, "Bride", front + facing * glm::vec3(-0.5f, 0, 0),
                                          heading + 180.0f, palette::kOffWhite, palette::kOffWhite));
    pickup->passengers.emplace_back(guest(world, o, "Groom", front + facing * glm::vec3(0.5f, 0, 0.3f),
                                          heading + 180.0f, palette::kCharcoal, palette::kCharcoal));
}

} // namespace

engine::SceneObject* Build(engine::World& world) {
    engine::SceneObject* root = world.CreateObject("LimoGuests");
    // A mission without bays is passed over, since there would be no centre or heading to work
    // from.
    for (const mission_content::Mission& m : mission_content::Current().missions)
        if (m.mode == "Limo" && m.type == "HeliUnloading" && !m.CarParking_Points.empty())
            dropOff(world, root, m);
    return root;
}

} // namespace limo_guests
