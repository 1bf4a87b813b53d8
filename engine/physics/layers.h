#pragma once

#include <cstdint>

namespace engine {

// A set of layers, one bit per layer (0-31). -1 is every layer.
using LayerMask = std::int32_t;

// The layers the engine and the game agree on. Layers 0-7 keep their usual meaning; the rest name
// what Towline's scenes put on them.
enum Layer : int {
    kLayerDefault = 0,
    kLayerTransparentFX = 1,
    kLayerIgnoreRaycast = 2,
    kLayerWater = 4,
    kLayerUI = 5,
    kLayerEnvironment = 8, // roads, buildings, the static city
    kLayerVehicle = 9,     // the player's vehicles and their loads
    kLayerTraffic = 10,    // AI cars
    kLayerPedestrian = 11,
    kLayerWaypoint = 12, // route nodes that guides find by a sphere query
};

constexpr LayerMask kAllLayers = -1;
constexpr LayerMask LayerBit(int layer) { return LayerMask(std::uint32_t(1) << (layer & 31)); }
// What a raycast sees unless told otherwise: every layer but "Ignore Raycast" (mask -5).
constexpr LayerMask kDefaultRaycastLayers = ~LayerBit(kLayerIgnoreRaycast);
constexpr bool InMask(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

} // namespace engine
