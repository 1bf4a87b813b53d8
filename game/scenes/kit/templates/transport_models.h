#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/geometry/vehicle_meshes.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <glm/glm.hpp>

// The drawn models of the transport scene's vehicles, shaped from their tuning so that what is seen
// matches what collides. All stand on y = 0 (trailers: hang from their kingpin at y = 0) facing +Z.
namespace transport_models {

// How one of the nine trucks looks.
struct TruckStyle {
    glm::vec4 paint{0.86f, 0.22f, 0.20f, 1.0f};
    glm::vec4 trim{0.80f, 0.82f, 0.85f, 1.0f};
    bool sleeper = false; // a sleeper box behind the cab
    bool fairing = false; // a roof fairing
    bool stacks = true;   // chrome exhaust stacks
    bool visor = false;   // a sun visor over the windscreen
};
TruckStyle TruckStyleOf(int truckIndex); // 0..8
engine::MeshData TruckBody(const engine::VehicleTuning& tuning, const TruckStyle& style);

// The box a trailer's load stands on (its lower deck): the largest flat one of its body.
engine::BoxTuning BedOf(const engine::TrailerTuning& tuning);

enum class TrailerLook { flatbed, carCarrier, doubleDecker, limoCarrier, ironLoad, container };

// The limousine carrier: the car carrier without its upper deck (a limousine stands taller than the
// space between the decks), its deck longer by this much so that two limousines fit one behind the
// other, with two car slots and no lifters.
inline constexpr float kLimoDeckExtra = 3.0f;

// The double-decker: the car carrier whose lower deck ends where its rear lifter begins, so that the
// lifter's platform is the deck's last section and can go down to the ground and up again.
inline constexpr float kLifterLength = 4.0f;
engine::TrailerTuning DoubleDeckerOf(const engine::TrailerTuning& carCarrier);
engine::TrailerTuning LimoCarrierOf(const engine::TrailerTuning& carCarrier);
engine::MeshData TrailerBody(const engine::TrailerTuning& tuning, TrailerLook look, glm::vec4 paint);
engine::MeshData LifterPlate(glm::vec4 paint); // a lifter platform, 2.3 x 3 m

// Cars, limousines and vans from their tuning's body boxes and wheels.
engine::vehicles::CarShape ShapeOf(const engine::VehicleTuning& tuning, glm::vec4 paint);
engine::MeshData CarLook(const engine::VehicleTuning& tuning, glm::vec4 paint, bool withWheels, bool petVan);
engine::MeshData BikeLook(const engine::VehicleTuning& tuning, glm::vec4 paint, bool withWheels);
engine::MeshData Rider(glm::vec4 jacket);
// A dog kennel with its dog, 1.2 x 1.1 x 1.4 m.
engine::MeshData Kennel(glm::vec4 paint);

engine::MeshData HelicopterLook(glm::vec4 paint);
engine::MeshData TrafficCarLook(const engine::TrafficCarTuning& tuning, glm::vec4 paint);

} // namespace transport_models
