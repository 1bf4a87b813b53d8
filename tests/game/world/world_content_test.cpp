/*
 * Checks the world content file from both sides: the shipped file must load with the expected
 * places and scenes, and a spoilt copy must be refused with an exact message. The spoilt copies
 * are made in memory from the shipped file, one change each, so the file on disk is only read.
 * Errors come back in the Result, so the tests compare strings and catch no exceptions.
 */
#include "game/scenes/kit/world_content.h"
#include "game/scenes/main_scene/mission_content.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Reads the file afresh on each call, so one case's change cannot leak into the next. A file that
// cannot be opened makes parse() throw.
ordered_json shipped() {
    std::ifstream in(std::filesystem::path(TOWLINE_CONTENT_DIR) / "world.json");
    return ordered_json::parse(in);
}

TEST(WorldContent, TheShippedFileHoldsThePlacesTheMissionsNameAndEveryScenesLook) {
    const engine::Result<world_content::Content> world =
        world_content::Load(std::filesystem::path(TOWLINE_CONTENT_DIR) / "world.json");
    // ASSERT rather than EXPECT here and on the next line: the content is dereferenced and its
    // first place read straight after.
    ASSERT_TRUE(world) << world.error();
    ASSERT_FALSE(world->places.empty());
    EXPECT_EQ(world->places.front().name, "DepotTrailer0") << "the places keep the file's order";
    EXPECT_EQ(world->places.front().position, glm::vec3(-255.0f, 1.45f, -185.0f));
    EXPECT_EQ(world->places.front().heading, 90.0f);
    for (const char* scene : {"MainScene", "ParkingScene", "DepotJobs"})
        EXPECT_EQ(world->scenes.count(scene), 1u) << scene;
    // Every place the missions name is a world place (named in world.json, or a junction of the grid).
    const auto& places = mission_content::WorldPlaces();
    for (const char* name : {"DepotTrailer0", "TerminalCarrier2", "HeliPadQuay", "FerryBerth", "J00", "J44"})
        EXPECT_EQ(places.count(name), 1u) << name;
    const auto missions = mission_content::Load(std::filesystem::path(TOWLINE_CONTENT_DIR) / "missions.json");
    EXPECT_TRUE(missions.ok()) << missions.error();
}

TEST(WorldContent, ASpoiltFileIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*spoil)(ordered_json&);
        const char* error;
    };
    const Case cases[] = {
        {"an unknown top key", [](ordered_json& j) { j["grid"] = 5; }, "world.json: unknown key \"grid\""},
        {"an unknown key in a place", [](ordered_json& j) { j["places"]["FerryBerth"]["height"] = 2; },
         "world.json.places.FerryBerth: unknown key \"height\""},
        {"a position of two numbers",
         [](ordered_json& j) {
             // A braced list of plain numbers becomes a JSON array, here one number short.
             j["places"]["HeliPadQuay"]["position"] = {1, 2};
         },
         "world.json.places.HeliPadQuay: position must be a list of 3 numbers"},
        {"a place without a heading", [](ordered_json& j) { j["places"]["Transporter"].erase("heading"); },
         "world.json.places.Transporter: missing \"heading\""},
        {"places not named", [](ordered_json& j) { j["places"] = ordered_json::array(); },
         "world.json: \"places\" must be an object of named entries"},
        {"a scene without its sun", [](ordered_json& j) { j["scenes"]["MainScene"].erase("sunIntensity"); },
         "world.json.scenes.MainScene: missing \"sunIntensity\""},
        {"fog that ends before it starts",
         [](ordered_json& j) { j["scenes"]["ParkingScene"]["fogEnd"] = 50; },
         "world.json.scenes.ParkingScene: fogEnd must be beyond fogStart"},
    };
    for (const Case& c : cases) {
        ordered_json j = shipped();
        c.spoil(j);
        // The second argument is only a label for the messages. Each error starts with it,
        // followed by the path to the bad entry, such as world.json.places.FerryBerth.
        const engine::Result<world_content::Content> read = world_content::Parse(j.dump(), "world.json");
        // The whole message is compared, so a change of wording in the loader has to be made in
        // this table too.
        EXPECT_EQ(read.error(), c.error) << c.what;
    }
    EXPECT_EQ(world_content::Parse("{ not json", "world.json").error(), "world.json: not a JSON object");
    // Load() labels its errors with the path it was given, so the full path appears here and not
    // just the file name.
    EXPECT_EQ(world_content::Load("/nonexistent/world.json").error(),
              "/nonexistent/world.json: no such file");
}

} // namespace
