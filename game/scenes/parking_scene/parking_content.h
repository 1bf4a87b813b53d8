#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// The level data of "ParkingScene" (content/parking.json): ten classic courses and ten city levels
// in a city district. Ground positions are [x, z] in metres, headings degrees about the up axis
// (0 faces +Z, 90 faces +X).
namespace parking_content {

inline constexpr int kLevelsPerSet = 10;

struct Pose2 {
    glm::vec2 at{0.0f};
    float heading = 0.0f;
};

// Cones on both sides of a driving line, `halfWidth` from it, about `spacing` apart.
struct ConeLane {
    std::vector<glm::vec2> route;
    float halfWidth = 4.0f;
    float spacing = 2.0f;
};

struct Wall {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

struct ParkedCar {
    Pose2 pose;
    int look = 0; // which of the parked-car looks
};

// What stands in the way and costs health when hit.
struct Hurdles {
    std::vector<ConeLane> lanes;
    std::vector<glm::vec2> cones;
    std::vector<Wall> barriers;
    std::vector<ParkedCar> parkedCars;
};

struct ClassicCourse {
    glm::vec2 pad{40.0f, 60.0f}; // the fenced asphalt, centred on the origin
    Pose2 spawn;
    Pose2 bay;
    Hurdles hurdles;
    std::vector<glm::vec2> route; // a clear line from the spawn point into the bay
};

struct CityDistrict {
    int blocks = 4;          // blocks along each axis
    float blockSize = 44.0f; // metres, kerb to kerb
    float roadWidth = 10.0f; // metres, two lanes
    std::uint32_t seed = 1;  // varies the buildings
    int trafficCars = 12;
    std::vector<glm::ivec2> lots; // blocks [column, row] that are car parks instead of buildings
};

struct CityLevel {
    Pose2 spawn;
    Pose2 bay;
    std::vector<glm::vec2> path; // the checkpoints, in driving order, ending at the bay
    Hurdles hurdles;
};

struct Content {
    std::vector<ClassicCourse> classic;
    CityDistrict district;
    std::vector<CityLevel> city;
};

// Reads a level file. A bad file fails with "FILE: ENTRY: what is wrong".
engine::Result<Content> Load(const std::filesystem::path& file);
engine::Result<Content> Parse(const std::string& text, const std::string& file);

// content/parking.json, read on first use; a bad file is logged and leaves no levels.
const Content& Current();

// Where a lane's cones stand: along both sides of its route, corners joined by mitres.
std::vector<glm::vec2> LaneCones(const ConeLane& lane);

// The bay and road geometry both the scene and the checks use.
inline constexpr glm::vec2 kBaySize{3.4f, 6.2f}; // width, length of the painted bay
// Road centre lines of the district run at these x (and z) coordinates.
std::vector<float> RoadLines(const CityDistrict& district);
float DistrictHalfSize(const CityDistrict& district);

} // namespace parking_content
