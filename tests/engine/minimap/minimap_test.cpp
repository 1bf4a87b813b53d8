/*
 * Checks which markers the mini-map lists, where it places them and how the view's settings reach
 * it. Markers are components on scene objects, and the MiniMapSystem of the world collects them
 * and turns their positions into blips around a centre, normally the player. Blip offsets are in
 * metres, x to the right and y up the map, and are limited to the range. A MiniMap view passes its
 * range and rotation, combined with the player's settings, to the system when a world frame runs.
 * Tests without a view set those values on the system directly.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/minimap/minimap.h"
#include "engine/settings/settings.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

using engine::MiniMapMarker;
using engine::SceneObject;

namespace {

class MiniMapTest : public ::testing::Test {
  protected:
    engine::World world;
    // Refers to the system belonging to world, so it has to be declared after it.
    engine::MiniMapSystem& map = engine::MiniMapOf(world);

    MiniMapMarker* Marker(const char* name, glm::vec3 at) {
        SceneObject* o = world.CreateObject(name);
        o->transform().setPosition(at);
        return o->AddComponent<MiniMapMarker>();
    }
    // Lists the names in the order the system holds the markers.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto* m : map.markers())
            names.push_back(m->sceneObject().name());
        return names;
    }
};

} // namespace

// Switching a marker or its object on or off changes the list at once, with no frame in between. A
// marker needs both to be shown: enabled itself and on an active object. Only the destroyed one is
// checked after a frame.
TEST_F(MiniMapTest, MarkersShowWhileEnabledAndActiveAndGoWhenDestroyed) {
    MiniMapMarker* trailer = Marker("Trailer", {0, 0, 10});
    MiniMapMarker* bay = Marker("Bay", {0, 0, 50});
    bay->setEnabled(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Trailer"}));
    bay->setEnabled(true);      // the bay marked once its last point is passed
    trailer->setEnabled(false); // the trailer hidden while it is coupled
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bay"}));
    trailer->setEnabled(true);
    bay->sceneObject().SetActive(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Trailer"}));
    EXPECT_TRUE(trailer->shown());
    EXPECT_FALSE(bay->shown());
    world.Destroy(&trailer->sceneObject());
    world.Frame(kFrame);
    EXPECT_TRUE(map.markers().empty());
}

TEST_F(MiniMapTest, BlipsSitAroundThePlayerTurnedToItsHeadingAndPinnedAtTheEdge) {
    SceneObject* truck = world.CreateObject("Truck");
    // Turned 90 degrees, the truck faces +X and has -Z on its right. The marker at +20 in x is
    // therefore ahead, at (0, 20), and the one at -10 in z is on the right, at (10, 0).
    truck->transform().setPositionAndRotation({100, 0, 100},
                                              glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    map.SetPlayer(&truck->transform());
    Marker("Ahead", {120, 0, 100}); // 20 m in front of the truck (it faces +X)
    Marker("Right", {100, 0, 90});  // 10 m to its right
    Marker("Far", {100, 0, 1000});
    map.range = 100;

    const auto blips = map.Blips();
    ASSERT_EQ(blips.size(), 3u);
    EXPECT_NEAR(blips[0].offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(blips[0].offset.y, 20.0f, 1e-3f) << "ahead is up the map";
    EXPECT_NEAR(blips[1].offset.x, 10.0f, 1e-3f);
    EXPECT_NEAR(blips[1].offset.y, 0.0f, 1e-3f);
    // This one is 900 m away with a range of 100, so it keeps its direction but is drawn at a
    // distance of exactly 100 and flagged as clamped.
    EXPECT_TRUE(blips[2].clamped);
    EXPECT_NEAR(glm::length(blips[2].offset), 100.0f, 1e-3f);

    map.rotateWithPlayer = false;
    EXPECT_NEAR(map.Blips()[0].offset.x, 20.0f, 1e-3f) << "north-up: world +X is to the right";

    world.Destroy(truck);
    world.Frame(kFrame);
    EXPECT_EQ(map.player(), nullptr) << "a destroyed player transform is no player";
}

// A centre set apart from the player (a ship carrying the load): the map turns and places around it,
// the player is placed like a marker, and the map goes back to the player when the centre is gone.
TEST_F(MiniMapTest, ACentreApartFromThePlayerHoldsTheMapWhileItLives) {
    SceneObject* truck = world.CreateObject("Truck");
    truck->transform().setPosition({0, 0, 30});
    SceneObject* ship = world.CreateObject("Ship");
    ship->transform().setPositionAndRotation({0, 0, 0},
                                             glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    map.SetPlayer(&truck->transform());
    Marker("Bay", {10, 0, 0}); // 10 m off the ship's bow (it faces +X)
    map.range = 100;
    // The truck stands at z = 30 and the bay at z = 0, so the bay lies 30 m behind it, at y = -30.
    EXPECT_NEAR(map.Blips()[0].offset.y, -30.0f, 1e-3f) << "around the truck, which faces +Z";
    EXPECT_NEAR(map.PlayerBlip()->offset.y, 0.0f, 1e-3f);

    map.SetCentre(&ship->transform());
    EXPECT_EQ(map.centre(), &ship->transform());
    EXPECT_EQ(map.player(), &truck->transform());
    EXPECT_NEAR(map.Blips()[0].offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(map.Blips()[0].offset.y, 10.0f, 1e-3f) << "ahead of the ship is up the map";
    const auto truckOnMap = map.PlayerBlip();
    ASSERT_TRUE(truckOnMap);
    EXPECT_NEAR(truckOnMap->offset.x, -30.0f, 1e-3f) << "the truck, 30 m to the ship's left";
    EXPECT_NEAR(truckOnMap->offset.y, 0.0f, 1e-3f);
    // The heading is relative to the map: the truck's 0 degrees less the ship's 90 gives -90.
    EXPECT_NEAR(truckOnMap->heading, -90.0f, 1e-3f) << "heading north, across the ship";
    truck->transform().setPosition({0, 0, 500});
    EXPECT_TRUE(map.PlayerBlip()->clamped) << "far off, the player is pinned to the edge";

    world.Destroy(ship);
    world.Frame(kFrame);
    EXPECT_EQ(map.centre(), &truck->transform()) << "the ship gone, the map is the player's again";
    // With neither a centre nor a player there is nothing to place the map around, so centre is
    // null and PlayerBlip is empty.
    map.SetCentre(nullptr);
    map.SetPlayer(nullptr);
    EXPECT_EQ(map.centre(), nullptr);
    EXPECT_FALSE(map.PlayerBlip());
}

// The player's mini-map setting: heading up turns the map with the vehicle, north up never does.
TEST_F(MiniMapTest, ThePlayersSettingKeepsNorthUp) {
    auto* view = world.CreateObject("Map")->AddComponent<engine::MiniMap>();
    view->rotateWithPlayer = true;
    world.Frame(kFrame);
    EXPECT_TRUE(map.rotateWithPlayer);
    // The view still asks for rotation, but the player's choice of north up wins from the next
    // frame on. Settings are shared by the whole process, so the Reset below also keeps this
    // change away from later tests.
    engine::Settings::Change([](engine::PlayerSettings& s) { s.minimapMode = engine::MinimapMode::northUp; });
    world.Frame(kFrame);
    EXPECT_FALSE(map.rotateWithPlayer);
    engine::Settings::Reset();
    world.Frame(kFrame);
    EXPECT_TRUE(map.rotateWithPlayer);
}

// The map zoom button steps the player's zoom setting (kept in settings.json), which narrows or
// widens what the map shows around the vehicle.
TEST_F(MiniMapTest, TheZoomButtonStepsTheZoomSettingAndTheMapsRangeFollows) {
    engine::Settings::Reset();
    engine::Input::Reset();
    auto* view = world.CreateObject("Map")->AddComponent<engine::MiniMap>();
    view->range = 120;
    SceneObject* truck = world.CreateObject("Truck");
    map.SetPlayer(&truck->transform());
    // Presses and releases M with a world frame for each. Input begins its frame first, so the
    // world sees the press in the same step, and the release is needed for the next call to count
    // as a new press.
    const auto pressZoom = [&] {
        engine::Input::OverrideKey(engine::Key::M, true);
        engine::Input::BeginFrame(kFrame);
        world.Frame(kFrame);
        engine::Input::OverrideKey(engine::Key::M, false);
        engine::Input::BeginFrame(kFrame);
        world.Frame(kFrame);
        return std::pair{engine::Settings::current().minimapZoom, map.range};
    };
    // The range is the view's 120 divided by the zoom: 120 / 1.5 = 80, 120 / 2 = 60, 120 / 0.5 =
    // 240. From 1 the steps go to 1.5 and 2, wrap to 0.5 and return to 1.
    const std::pair<float, float> steps[] = {{1.5f, 80}, {2, 60}, {0.5f, 240}, {1, 120}};
    for (auto [zoom, range] : steps) {
        const auto [nowZoom, nowRange] = pressZoom();
        EXPECT_FLOAT_EQ(nowZoom, zoom);
        EXPECT_FLOAT_EQ(nowRange, range);
    }
    // Without a player the press must leave the zoom at 1, where it would otherwise have gone to
    // 1.5.
    map.SetPlayer(nullptr);
    EXPECT_FLOAT_EQ(pressZoom().first, 1.0f) << "no map showing the player: the key is someone else's";
    engine::Settings::Reset();
}
