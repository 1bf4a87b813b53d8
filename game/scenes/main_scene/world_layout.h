#pragma once

#include "game/scenes/kit/world_content.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

// The one world of "MainScene": a square grid of two-lane roads with city blocks between them, a
// truck depot and a car terminal to the west, the heliport to the north, the harbour to the east and
// a plaza to the south. Ground positions are (x, z) in metres; y is up.
namespace main_world {

inline constexpr int kRoadLines = 5;         // roads along x and along z
inline constexpr float kFirstRoad = -200.0f; // the first road's centre line
inline constexpr float kRoadSpacing = 100.0f;
inline constexpr float kRoadWidth = 12.0f;
inline constexpr float kLaneOffset = 3.0f; // a lane's centre from the road's
inline constexpr float kPavementWidth = 3.0f;
inline constexpr float kWaterEdge = 262.0f; // x where the quay ends and the sea begins
inline constexpr float kWaterLevel = -1.6f;
inline constexpr float kGroundMin = -340.0f; // the land's extent on both axes (x up to the water)
inline constexpr float kGroundMax = 340.0f;
// Where the invisible walls stand that keep vehicles and the helicopter over the world: in the fields
// round the city on land, out at sea to the east.
inline constexpr float kLandEdge = 362.0f;
inline constexpr float kSeaEdge = 560.0f;

inline float RoadLine(int i) { return kFirstRoad + kRoadSpacing * float(i); }
// "J" followed by the x and z indices of a junction: "J00" is (-200, -200), "J44" is (200, 200).
std::string JunctionName(int xi, int zi);

// A rectangle of ground.
struct Area {
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    constexpr glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The paved places off the city blocks; vehicles drive straight in from the road beside them.
inline constexpr Area kDepot{"Depot", {-296.0f, -196.0f}, {-206.0f, -104.0f}};
inline constexpr Area kTerminal{"Terminal", {-296.0f, 104.0f}, {-206.0f, 196.0f}};
inline constexpr Area kHeliport{"Heliport", {-80.0f, 206.0f}, {80.0f, 296.0f}};
inline constexpr Area kQuay{"Quay", {206.0f, -206.0f}, {kWaterEdge, 206.0f}};
inline constexpr Area kPlaza{"Plaza", {-80.0f, -296.0f}, {80.0f, -206.0f}};
// City blocks kept as open lots (showroom, hotel, market, warehouse), paved and without kerbs.
inline constexpr Area kShowroom{"Showroom", {106.0f, 6.0f}, {194.0f, 94.0f}};
inline constexpr Area kHotel{"Hotel", {-94.0f, 106.0f}, {-6.0f, 194.0f}};
inline constexpr Area kMarket{"Market", {6.0f, -194.0f}, {94.0f, -106.0f}};
inline constexpr Area kWarehouse{"Warehouse", {-194.0f, -94.0f}, {-106.0f, -6.0f}};

inline constexpr Area kPavedAreas[] = {kDepot,    kTerminal, kHeliport, kQuay,     kPlaza,
                                       kShowroom, kHotel,    kMarket,   kWarehouse};
inline constexpr Area kLots[] = {kShowroom, kHotel, kMarket, kWarehouse};

// The fixed places of the world that missions start from or lead to, with their headings, from
// content/world.json: the depot's trailer and truck slots, the terminal's carrier slots behind their
// loading ramps (for the car carrier and for the longer limousine carrier), the helipads, the ferry's
// berth, the helicopter transporter and the lots' centres.
using Anchor = world_content::NamedPlace;
const std::vector<Anchor>& Anchors();
const Anchor* FindAnchor(const std::string& name);

inline constexpr int kDepotSlots = 4;
inline constexpr int kTerminalSlots = 3;
// The ramp from the ground to the carriers' lower deck, gentle enough for a limousine's long wheelbase
// to pass over its top without grounding.
inline constexpr float kCarrierRampLength = 12.0f;
inline constexpr float kCarrierDeckHeight = 1.25f;
// The ramp runs on under the deck's end and stands a little proud of it, so that wheels roll down
// onto the deck rather than into its edge.
inline constexpr float kCarrierRampOverlap = 0.5f;
inline constexpr float kCarrierRampLip = 0.05f;

// The blocks between the roads, as kerb-to-kerb rectangles, lots included.
std::vector<Area> CityBlocks();
bool IsLot(const Area& block);

} // namespace main_world
