/*
 * Checks the data the transport missions rely on. A table lists each template with the tags
 * expected on its root and below it, and one test spawns the rows in turn in the loaded main
 * scene, compares them and destroys the object again. The search helpers skip the root, so its own
 * tag cannot stand in for one expected deeper down. The second test needs no world: it gathers the
 * tuning and style of each truck in sets and counts the distinct entries.
 */
#include "engine/physics/collider.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/kit/templates/transport_templates.h"
#include "game/transport/Collision_Controller.h"
#include "game/transport/Trailer_Connector.h"
#include "main_scene_fixture.h"

#include <set>
#include <tuple>

namespace {

bool anyColliderBelowTagged(const engine::SceneObject& root, const char* tag) {
    for (const engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true))
        if (&c->sceneObject() != &root && c->sceneObject().CompareTag(tag)) return true;
    return false;
}

// Searches depth first and stops at the first match. Unlike the collider search it also accepts
// bare objects, which a coupling point may be. An object without children gives false.
bool anyObjectBelowTagged(const engine::SceneObject& root, const char* tag) {
    for (const auto& child : root.children())
        if (child->CompareTag(tag) || anyObjectBelowTagged(*child, tag)) return true;
    return false;
}

struct TemplateTags {
    std::string path;
    const char* rootTag;
    const char* belowTag; // a collider (or, for a coupling point, an object) below the root; null: none
    bool damageable;      // carries Collision_Controller
};

// Trucks and cars are listed from the game's own count and names, so a new one is checked without
// a change here. Trailers, helicopters, props, traffic and pedestrians are written out by hand and
// need a new row.
std::vector<TemplateTags> templateTable() {
    std::vector<TemplateTags> rows;
    for (int i = 0; i < transport_templates::kTruckCount; ++i)
        rows.push_back({transport_templates::TruckPath(i), "Truck", "Car", true});
    for (const std::string& car : transport_templates::CarNames())
        rows.push_back({"Cars/" + car, "Player", "Car", true});
    for (const char* trailer : {"Trailers/Flatbed", "Trailers/CarCarrier", "Trailers/DoubleDecker",
                                "Trailers/LimoCarrier", "Trailers/IronTrailer", "Trailers/Container"})
        rows.push_back({trailer, "Trailer", "TrailerConnector", false});
    rows.push_back({"Helicopters/Helicopter", "Heli", nullptr, true});
    rows.push_back({"Helicopters/DummyHelicopter", "Heli", nullptr, true});
    rows.push_back({"Props/Ferry", "Ship", nullptr, false});
    for (const char* traffic : {"traffic/Hatchback", "traffic/Sedan", "traffic/Taxi", "traffic/Pickup",
                                "traffic/Van", "traffic/Bus"})
        rows.push_back({traffic, "TrafficCar", nullptr, false});
    // Tags are compared as text, so the spelling here has to match the templates letter for
    // letter.
    rows.push_back({"pedestrians/Male", "Pedestrain", nullptr, false});
    rows.push_back({"pedestrians/Female", "FemalePedestrain", nullptr, false});
    return rows;
}

} // namespace

using TransportTagsTest = MainSceneTest;

// Every template the missions spawn carries the tags the game compares, and everything the player
// drives takes damage.
TEST_F(TransportTagsTest, TemplatesCarryTheTagsTheGameCompares) {
    Load(0);
    for (const TemplateTags& row : templateTable()) {
        // Adds the template's path to a failure in this pass; without it the message would not
        // tell which row failed.
        SCOPED_TRACE(row.path);
        // Spawned 500 units down, away from the level, and destroyed before another frame runs.
        engine::SceneObject* o = world.Instantiate(row.path, {0, -500, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->CompareTag(row.rootTag)) << "tagged '" << o->tag() << "'";
        // The null test must come first, because a std::string cannot be built from a null
        // pointer. The conversion makes this a comparison of text; two const char pointers would
        // compare addresses.
        if (row.belowTag && std::string(row.belowTag) == "Car") {
            EXPECT_TRUE(anyColliderBelowTagged(*o, row.belowTag)) << "no collider below tagged Car";
        } else if (row.belowTag) {
            EXPECT_TRUE(anyObjectBelowTagged(*o, row.belowTag));
        }
        // Works both ways: a damageable template without the component fails, and so does another
        // one that carries it.
        EXPECT_EQ(o->GetComponent<Collision_Controller>() != nullptr, row.damageable);
        world.Destroy(o);
    }
    EXPECT_TRUE(world.FindAnyByName("CheckPoint")->CompareTag("CheckPoint"));
    engine::SceneObject* truck = Controller().selectedTruck.get();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->GetComponentsInChildren<Trailer_Connector>(true).empty());
}

// The nine trucks differ both in how they look and in how they drive.
TEST(TransportTrucks, NineTrucksHaveDistinctLooksAndHandling) {
    std::set<std::tuple<float, float, float, float>> looks;
    std::set<std::tuple<float, float, float>> handling;
    for (int i = 0; i < transport_templates::kTruckCount; ++i) {
        // The index counts from 0 and the catalogue names from 1, so index 0 is AmericanTruck1.
        const std::string name = "AmericanTruck" + std::to_string(i + 1);
        const engine::VehicleTuning* tuning = engine::VehicleCatalog::Current().vehicle(name);
        ASSERT_NE(tuning, nullptr) << name;
        handling.insert({tuning->mass, tuning->maxSpeed, tuning->grip});
        const transport_models::TruckStyle style = transport_models::TruckStyleOf(i);
        // The four yes-or-no features are packed into one number with weights 1, 2, 4 and 8, so
        // each combination has its own value: a sleeper with stacks gives 1 + 4 = 5. Two trucks in
        // the same paint still count as different if one feature differs.
        looks.insert({style.paint.r, style.paint.g, style.paint.b,
                      float(style.sleeper) + 2.0f * float(style.fairing) + 4.0f * float(style.stacks) +
                          8.0f * float(style.visor)});
    }
    // A set drops equal entries, so one repeated truck would leave 8. The 9 is written out and has
    // to change together with kTruckCount.
    EXPECT_EQ(handling.size(), 9u) << "two trucks drive alike";
    EXPECT_EQ(looks.size(), 9u) << "two trucks look alike";
}
