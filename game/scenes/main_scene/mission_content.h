#pragma once

#include "engine/core/result.h"

#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The 36 transport missions of "MainScene" (content/missions.json). Positions are places: a named
// place of the file's "places" table or of the world (the junctions "J00" .. "J44" of the grid and the
// places of content/world.json), a list
// [x, y, z] or [x, y, z, heading], or {"from": PLACE, "offset": [x, y, z], "turn": degrees} for a
// point in another place's own frame. Headings are degrees about the up axis, 0 facing +Z and 90
// facing +X.
namespace mission_content {

inline constexpr int kMissionCount = 36;
inline constexpr const char* kTypes[] = {"TruckTransport", "HeliFlying", "HeliUnloading", "HeliShifting",
                                         "CarLoading"};

struct Place {
    glm::vec3 position{0.0f};
    float heading = 0.0f; // degrees
};

// Something built with the mission and gone with it (a ferry to load, say).
struct Prop {
    std::string templatePath;
    Place at;
};

struct Mission {
    int index = 0;
    std::string mode; // "Sports", "Limo", "Bike" or "Dog", by the index
    std::string type; // currentMissionType
    int minutes = 0;
    int seconds = 0;
    int reward = 1000;
    float cinimaticDelay = 5.0f;
    std::string objective;
    std::optional<Place> startingTrailerPosition;
    std::optional<Place> heliPosition;
    std::vector<Place> carSpawnPositions;
    std::vector<Place> CarParking_Points;
    std::vector<Place> alreadyParkedCarsPositions;
    std::vector<std::string> cars;
    std::vector<std::string> parkedCars;
    std::vector<std::string> alreadyParkedCars;
    std::string trailer;
    std::string heli;
    std::array<std::vector<Place>, 2> paths; // to the pick-up, then the delivery route
    std::vector<Prop> props;

    // Its bay is a car bay (the car-carrier path) rather than a drop-off bay.
    bool usesCarBays() const {
        return type == "HeliUnloading" || type == "HeliShifting" || type == "CarLoading";
    }
};

struct Content {
    std::vector<Mission> missions;
};

// The places every missions file may name: the road network's junctions and the world's anchors.
const std::map<std::string, Place, std::less<>>& WorldPlaces();

// Reads a missions file. A bad file fails with "FILE: ENTRY: what is wrong" (an unknown key, a
// missing or impossible value, or arrays that do not fit together).
engine::Result<Content> Parse(const std::string& text, const std::string& file);
engine::Result<Content> Load(const std::filesystem::path& file);

// Whether a mission's arrays fit together the way the set-up reads them; else "FIELD: what is wrong".
engine::Result<> CheckArrays(const Mission& mission);

// content/missions.json, read on first use. A bad file is logged and gives no missions.
const Content& Current();

} // namespace mission_content
