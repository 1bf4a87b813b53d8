// The missions file: the shipped one is whole and sensible, and a mission whose arrays do not fit
// together is rejected with the mission and the field named.
#include "game/scenes/main_scene/mission_content.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;

// Reads the file anew on each call, so a test can spoil its copy without affecting the next case.
json shipped() {
    std::ifstream in(std::string(TOWLINE_CONTENT_DIR) + "/missions.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The file name passed here is just a label for the messages; the text is what gets parsed. This
// overload is needed for input that is not valid JSON and so cannot be held in a json value.
std::string parseError(const std::string& text) {
    const auto parsed = mission_content::Parse(text, "missions.json");
    EXPECT_FALSE(parsed.ok());
    return parsed.error();
}

std::string parseError(const json& doc) { return parseError(doc.dump()); }

TEST(MissionContent, TheShippedFileHoldsThirtySixMissions) {
    const auto loaded = mission_content::Load(std::string(TOWLINE_CONTENT_DIR) + "/missions.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const mission_content::Content& content = *loaded;
    ASSERT_EQ(content.missions.size(), 36u);
    // Declared outside the mode loop and never reset, so rewards must rise strictly across all 36
    // missions, not just within a mode, and the first must be above zero.
    int lastReward = 0;
    for (int mode = 0; mode < 4; ++mode) {
        std::set<std::string> types;
        for (int i = 0; i < 9; ++i) {
            // Missions lie in blocks of nine per mode: mode 2 with i = 4 is mission 22.
            const auto& m = content.missions[std::size_t(mode * 9 + i)];
            types.insert(m.type);
            EXPECT_GT(m.reward, lastReward) << "rewards grow with the index, mission " << m.index;
            lastReward = m.reward;
        }
        EXPECT_EQ(types.size(), 5u) << "every mode uses all five mission types, mode " << mode;
    }
}

// Each mode carries its theme: the cars the player parks are the mode's own.
TEST(MissionContent, EveryModeParksItsOwnKindOfCar) {
    const std::pair<const char*, const char*> themes[] = {
        {"Sports", "SportsCar"}, {"Limo", "Limousine"}, {"Bike", "Motorbike"}, {"Dog", "PetVan"}};
    const auto& missions = mission_content::Current().missions;
    // Without this, an empty list would let the loops below pass without checking a car.
    ASSERT_EQ(missions.size(), 36u);
    for (const auto& m : missions)
        for (const auto& [mode, kind] : themes) {
            // Themes of the other modes are passed over, so a mission's cars are compared with its
            // own kind.
            if (m.mode != mode) continue;
            for (const auto* list : {&m.cars, &m.parkedCars})
                for (const std::string& car : *list)
                    EXPECT_NE(car.find(kind), std::string::npos) << "mission " << m.index << ": " << car;
        }
}

// Where a mission takes over the helicopter left by the one before, it starts from the same place
// and with the same load when played from the menu.
TEST(MissionContent, TakeOversMatchWhatTheMissionBeforeLeaves) {
    const auto& missions = mission_content::Current().missions;
    ASSERT_EQ(missions.size(), 36u);
    // Pairs of mission indexes: the one that leaves the helicopter and the one that takes it over.
    // They need not be neighbours, as 24 and 29 show.
    for (auto [before, after] :
         {std::pair{13, 14}, std::pair{21, 23}, std::pair{24, 29}, std::pair{31, 34}}) {
        SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
        const auto& left = missions[std::size_t(before)];
        const auto& taken = missions[std::size_t(after)];
        // Both positions are optional and are dereferenced on the next line, so the test must stop
        // here if either is absent.
        ASSERT_TRUE(left.heliPosition && taken.heliPosition);
        EXPECT_LT(glm::distance(left.heliPosition->position, taken.heliPosition->position), 0.01f);
        // One copy leaves per car parked after the first; what stays aboard is the next load.
        const std::size_t leaving = left.cars.size() - 1;
        // With three cars, two copies leave, so the first two entries are dropped and the rest
        // must equal the next mission's load, in the same order. The mission needs at least one
        // car and no fewer entries than copies leaving, or the range would be invalid.
        const std::vector<std::string> aboard(left.alreadyParkedCars.begin() + long(leaving),
                                              left.alreadyParkedCars.end());
        EXPECT_EQ(taken.alreadyParkedCars, aboard);
    }
}

// Each case breaks one mission of an otherwise good file and looks for two pieces in the message:
// where the mistake is and what it is.
TEST(MissionContent, ArraysThatDoNotFitAreRejectedByMissionAndField) {
    struct Case {
        int mission;
        // Used just to label the trace when a case fails; the field that is really changed is
        // decided by spoil.
        const char* field;
        std::function<void(json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {19, "CarParking_Points", [](json& m) { m["CarParking_Points"].erase(2); },
         "CarParking_Points: 2 bays for 3 cars"},
        {19, "parkedCars", [](json& m) { m["parkedCars"].erase(0); }, "parkedCars: 2 look-alikes for 3 cars"},
        {19, "alreadyParkedCars",
         [](json& m) {
             // Both arrays are shortened together so that they still agree with each other.
             // Otherwise the message could be about the positions instead of the number of cars.
             m["alreadyParkedCars"].erase(0);
             m["alreadyParkedCarsPositions"].erase(0);
         },
         "alreadyParkedCars: 1 carrier cars for 3 cars"},
        {5, "alreadyParkedCarsPositions", [](json& m) { m["alreadyParkedCarsPositions"].erase(1); },
         "alreadyParkedCarsPositions: 1 positions for 2 alreadyParkedCars"},
        {5, "carSpawnPositions", [](json& m) { m["carSpawnPositions"].erase(1); },
         "carSpawnPositions: 1 spawn positions for 3 cars"},
        {0, "carSpawnPositions", [](json& m) { m["carSpawnPositions"] = json::array(); },
         "carSpawnPositions: at least one spawn position is needed"},
        {2, "CarParking_Points", [](json& m) { m["CarParking_Points"] = json::array(); },
         "CarParking_Points: at least one bay is needed"},
        {1, "cars", [](json& m) { m["cars"] = json::array(); }, "cars: a CarLoading mission parks cars"},
        {7, "type", [](json& m) { m["type"] = "Towing"; }, "type: 'Towing' is none of"},
        {7, "trailer", [](json& m) { m.erase("trailer"); },
         "trailer: a TruckTransport mission spawns a trailer"},
        {8, "heliPosition", [](json& m) { m.erase("heliPosition"); }, "heliPosition: missing"},
        {3, "cars[0]", [](json& m) { m["cars"][0] = "Cars/NoSuchCar"; },
         "cars[0]: there is no template at 'Cars/NoSuchCar'"},
        {4, "paths", [](json& m) { m["paths"][1] = json::array(); },
         "paths[1]: a path needs at least one waypoint"},
        {6, "unknown key", [](json& m) { m["colour"] = "red"; }, "unknown key 'colour'"},
        {9, "startingTrailerPosition", [](json& m) { m["startingTrailerPosition"] = "Nowhere"; },
         "startingTrailerPosition: there is no place named 'Nowhere'"},
        {10, "seconds", [](json& m) { m["seconds"] = 75; }, "seconds: a whole number from 0 to 59"},
        {11, "mode", [](json& m) { m["mode"] = "Dog"; }, "mode: mission 11 belongs to Limo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh copy per case, so one case's damage cannot cause the next one's error.
        json doc = shipped();
        c.spoil(doc["missions"][std::size_t(c.mission)]);
        const std::string error = parseError(doc);
        const std::string where =
            "missions[" + std::to_string(c.mission) + "] (mission " + std::to_string(c.mission) + ")";
        // Parts of the message are searched for, not the whole, so its wording around them may
        // change. For mission 19 the place reads "missions[19] (mission 19)".
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(MissionContent, TheFileAsAWholeIsChecked) {
    json doc = shipped();
    // Index 35 is the last mission, so the others keep their indexes and the count is the one
    // thing wrong.
    doc["missions"].erase(35);
    EXPECT_NE(parseError(doc).find("exactly 36 missions"), std::string::npos);
    doc = shipped();
    doc["places"]["J00"] = json::array({0, 0, 0});
    EXPECT_NE(parseError(doc).find("places.J00: the name is taken"), std::string::npos);
    doc = shipped();
    doc["extra"] = 1;
    EXPECT_NE(parseError(doc).find("unknown key 'extra'"), std::string::npos);
    // Columns count from 1. The "n" in column 3 could still begin null, so the text first goes
    // wrong at the "o" in column 4. The explicit std::string is needed because a bare literal
    // converts equally well to json, which makes the call ambiguous.
    EXPECT_NE(parseError(std::string("{ not json")).find("missions.json: line 1, column 4: syntax error"),
              std::string::npos);
    // Here the column is where the number starts, and the whole message is compared. 1e400 is
    // beyond the range of a double, which ends near 1.8e308.
    EXPECT_EQ(parseError(std::string(R"({"missions": [1e400]})")),
              "missions.json: line 1, column 15: number 1e400 is too large");
}

TEST(MissionContent, PlacesMayStandInAnotherPlacesFrame) {
    json doc = shipped();
    // The offset is given in the base place's own frame, with +Z ahead, and the turn is added to
    // the base's heading.
    doc["places"]["Ahead"] = {{"from", "DepotTrailer0"}, {"offset", {0, 0, 10}}, {"turn", 90}};
    // The new place is used by name, just as a mission would use a built-in one.
    doc["missions"][0]["carSpawnPositions"][0] = "Ahead";
    const auto out = mission_content::Parse(doc.dump(), "missions.json");
    ASSERT_TRUE(out.ok()) << out.error();
    const auto& spawn = out->missions[0].carSpawnPositions[0];
    // DepotTrailer0 faces +X (heading 90): ten metres ahead is ten metres east.
    const auto& base = mission_content::WorldPlaces().at("DepotTrailer0");
    EXPECT_NEAR(spawn.position.x, base.position.x + 10.0f, 1e-4f);
    EXPECT_NEAR(spawn.position.z, base.position.z, 1e-4f);
    // The base's heading of 90 plus the turn of 90.
    EXPECT_FLOAT_EQ(spawn.heading, 180.0f);
}

} // namespace
