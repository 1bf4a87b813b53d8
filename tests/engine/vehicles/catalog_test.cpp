/*
 * Checks the vehicle catalogue from two sides: the loaded data has the entries and proportions the
 * game relies on, and damaged data is refused with an exact message. The first tests read the
 * shared current catalogue. The rejection test takes the shipped JSON, spoils one thing in memory
 * and sends the text through the real parser, so the file on disk is not touched. Because the
 * spoiled copies start from the shipped file, that file must itself be valid for the expected
 * messages to appear.
 */
#include "engine/vehicles/vehicle_catalog.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using engine::VehicleCatalog;
using nlohmann::json;

namespace {

json ShippedFile() {
    std::ifstream in(std::string(TOWLINE_CONTENT_DIR) + "/vehicles.json");
    return json::parse(in);
}

// Writes the edited JSON back to text and parses that, so the checks run on the same path as a
// real file. The name passed in is what the messages start with.
std::string ErrorOf(const json& root) {
    const auto parsed = VehicleCatalog::Parse(root.dump(), "vehicles.json");
    EXPECT_FALSE(parsed.ok());
    return parsed.error();
}

} // namespace

TEST(VehicleCatalog, TheShippedFileHasEveryVehicleTheGameSpawns) {
    const VehicleCatalog& c = VehicleCatalog::Current();
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NE(c.vehicle("AmericanTruck" + std::to_string(i)), nullptr) << i;
        EXPECT_NE(c.vehicle("car" + std::to_string(i)), nullptr) << i;
    }
    for (const char* name : {"Limousine", "Motorcycle"})
        EXPECT_NE(c.vehicle(name), nullptr) << name;
    for (const char* name : {"Flatbed", "IronTrailer", "Container", "CarTrailer"})
        EXPECT_NE(c.trailer(name), nullptr);
    EXPECT_NE(c.helicopter("Helicopter"), nullptr);
    EXPECT_GE(c.traffic.size(), 5u);
    EXPECT_NE(c.pedestrian("Male"), nullptr);
    EXPECT_NE(c.pedestrian("Female"), nullptr);
    EXPECT_EQ(c.vehicle("Motorcycle")->wheels.size(), 2u);
    EXPECT_EQ(c.trailer("CarTrailer")->decks.size(), 2u);
    EXPECT_TRUE(c.trailer("CarTrailer")->lifter && c.trailer("CarTrailer")->doubleDeckerLifter);
}

TEST(VehicleCatalog, TrucksAreHeavyAndTheCarsRangeFromHatchbackToSupercar) {
    const VehicleCatalog& c = VehicleCatalog::Current();
    // Starting at 0 and at a huge number lets the first vehicle replace both values.
    float heaviestCar = 0, lightestTruck = 1e9f;
    for (int i = 1; i <= 9; ++i) {
        heaviestCar = std::max(heaviestCar, c.vehicle("car" + std::to_string(i))->mass);
        lightestTruck = std::min(lightestTruck, c.vehicle("AmericanTruck" + std::to_string(i))->mass);
    }
    // Compares the extremes, so it holds for every truck and car pair in the loop: with a heaviest
    // car of 2000, the lightest truck must weigh more than 6000.
    EXPECT_GT(lightestTruck, 3 * heaviestCar);
    const auto* hatch = c.vehicle("car1");
    const auto* super = c.vehicle("car9");
    // The highest torque on the curve, whose points are (rpm, torque).
    auto peak = [](const engine::VehicleTuning& v) {
        float best = 0;
        for (glm::vec2 p : v.engine.torqueCurve)
            best = std::max(best, p.y);
        return best;
    };
    // Torque per unit of mass, not bare torque, so a heavier car with a bigger engine does not
    // pass by that alone.
    EXPECT_GT(peak(*super) / super->mass, 3 * peak(*hatch) / hatch->mass);
    EXPECT_GT(super->grip, hatch->grip);
    EXPECT_GT(super->maxSpeed, hatch->maxSpeed + 100);
    EXPECT_LT(c.vehicle("AmericanTruck1")->mass, c.vehicle("AmericanTruck9")->mass);
}

TEST(VehicleCatalog, ABadFileIsRejectedNamingTheFileTheEntryAndTheProblem) {
    // Each row damages one thing and gives the text the error must contain. The edits name real
    // entries of the shipped file, so renaming one there means changing its row here too.
    const struct {
        const char* what;
        std::function<void(json&)> spoil;
        const char* error;
    } cases[] = {
        {"unknown key", [](json& j) { j["cars"]["car1"]["masss"] = 900; },
         "vehicles.json: cars.car1: unknown key \"masss\""},
        {"missing value", [](json& j) { j["cars"]["car2"].erase("grip"); },
         "vehicles.json: cars.car2: missing \"grip\""},
        {"negative mass", [](json& j) { j["trucks"]["AmericanTruck3"]["mass"] = -5; },
         "vehicles.json: trucks.AmericanTruck3: mass must be more than 0 and at most 1e+06, got -5"},
        {"zero wheels", [](json& j) { j["cars"]["car4"]["wheels"] = json::array(); },
         "vehicles.json: cars.car4: wheels must be a list of at least 3"},
        {"flat tyre", [](json& j) { j["cars"]["car5"]["wheels"][2]["radius"] = 0; },
         "vehicles.json: cars.car5.wheels[2]: radius must be more than 0 and at most 3, got 0"},
        {"torque curve",
         [](json& j) {
             // The second point goes back from 3000 to 2000 rpm, which breaks the rising order;
             // the torque values do not matter.
             j["cars"]["car6"]["engine"]["torqueCurve"] = {{3000, 200}, {2000, 250}};
         },
         "vehicles.json: cars.car6.engine: torqueCurve must rise in rpm"},
        {"nothing drives",
         [](json& j) {
             // Every wheel has to be cleared, since one driven wheel is enough to make the vehicle
             // valid.
             for (auto& w : j["cars"]["car7"]["wheels"])
                 w["drive"] = false;
         },
         "vehicles.json: cars.car7: no wheel drives the vehicle"},
        {"wrong type", [](json& j) { j["trailers"]["Flatbed"]["lifter"] = "yes"; },
         "vehicles.json: trailers.Flatbed: lifter must be true or false"},
        {"unknown section", [](json& j) { j["boats"] = json::object(); },
         "vehicles.json: \"boats\" is not a section"},
        {"a name twice", [](json& j) { j["limousines"]["car1"] = j["cars"]["car1"]; },
         "limousines.car1: the name is used"},
        {"a missing section", [](json& j) { j.erase("trucks"); },
         "vehicles.json: trucks: the section is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row; with a shared one, the damage of earlier rows would still be
        // there and could be reported first.
        json file = ShippedFile();
        c.spoil(file);
        // Searches for a part of the message, because some rows leave out the file name in front.
        EXPECT_NE(ErrorOf(file).find(c.error), std::string::npos) << ErrorOf(file);
    }
    const auto notJson = VehicleCatalog::Parse("{ not json", "vehicles.json");
    EXPECT_FALSE(notJson.ok());
    // Column 4 is the "o" of "not": after the brace and the space, the "n" could still begin
    // "null", and the next letter rules that out.
    EXPECT_NE(notJson.error().find("vehicles.json: line 1, column 4: syntax error"), std::string::npos)
        << notJson.error();
    const auto missing = VehicleCatalog::Load("/nonexistent/vehicles.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "/nonexistent/vehicles.json: no such file");
}
