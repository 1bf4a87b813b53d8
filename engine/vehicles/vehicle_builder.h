#pragma once

#include "engine/vehicles/vehicle_tuning.h"

#include <string>

namespace engine {

class World;
class SceneObject;

// Builders that assemble vehicles from their tuning: objects, rigid body, colliders, wheels and
// controllers, with no drawing (visual meshes are added by whoever registers the templates). The
// object layout they make, which game code and templates rely on:
//
//   NAME                 Rigidbody + VehicleController (+ MotorcyclePhysics); layer "Vehicle"
//     Body               the body's box colliders (tag it as the game needs, e.g. "Car")
//     Wheel Colliders    Wheel0, Wheel1, ... each with a WheelCollider, in the tuning's order
//     Connector          trucks: a trigger volume at the hitch (the coupling trigger)
//
//   NAME (trailer)       Rigidbody (kinematic until coupled) + ConfigurableJoint (connected to
//                        nothing) + Trailer (disabled) + MiniMapMarker; its origin is the kingpin
//     Body, Wheel Colliders (wheels disabled until coupled)
//     CouplingPoint      a trigger volume tagged "TrailerConnector" at the kingpin
//     Lifter, DoubleDeckerLifter   when the tuning has them
//     Decks/Deck0/Slot0 ...        car carriers: where parked cars sit
//     LandingLegs        the legs under the front frame, down while uncoupled (Trailer winds them up)
//
//   NAME (helicopter)    Rigidbody + MeshCollider (convex) + DroneController
SceneObject* BuildVehicle(World& world, const VehicleTuning& tuning, const std::string& name = "");
SceneObject* BuildTrailer(World& world, const TrailerTuning& tuning, const std::string& name = "");
// A dummy helicopter (a load, not flown) is kinematic with its controller disabled.
SceneObject* BuildHelicopter(World& world, const HelicopterTuning& tuning, bool flyable = true,
                             const std::string& name = "");

} // namespace engine
