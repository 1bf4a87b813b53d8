#pragma once

#include "engine/geometry/mesh_data.h"
#include "engine/geometry/palette.h"

#include <glm/glm.hpp>

namespace engine::vehicles {

// Vehicle bodies, without wheels (wheels are their own objects so they can turn). A body stands with
// its wheels' contact patch at y = 0, faces +Z and is centred on its length.

struct CarShape {
    float length = 4.2f;
    float width = 1.8f;
    float bodyHeight = 0.65f; // the lower body, above the ground clearance
    float clearance = 0.3f;
    float cabinHeight = 0.55f;
    float cabinLength = 2.0f;
    float cabinShift = -0.2f; // along Z: negative moves the cabin back
    float wheelRadius = 0.36f;
    glm::vec4 paint = palette::kRed;
    glm::vec4 glass = palette::kGlass;
};
MeshData CarBody(const CarShape& shape);
// Where the four wheel centres sit (front left, front right, rear left, rear right).
void CarWheelPositions(const CarShape& shape, glm::vec3 out[4]);

// Ready-made shapes for the garage's styles.
CarShape SportsCar(glm::vec4 paint);
CarShape Limousine(glm::vec4 paint);
CarShape Hatchback(glm::vec4 paint);
CarShape Pickup(glm::vec4 paint);

// A truck's cab and chassis, 6.5 m long, the coupling point at (0, 1.2, -3.0).
MeshData TruckCab(glm::vec4 paint = palette::kBlue);
glm::vec3 TruckCouplingPoint();
// A flatbed trailer of `length`, the coupling pin at z = length / 2.
MeshData FlatbedTrailer(float length = 9.0f, glm::vec4 paint = palette::kCharcoal);
// A box trailer (a closed cargo box on a flatbed).
MeshData BoxTrailer(float length = 9.0f, glm::vec4 paint = palette::kOffWhite);
// A two-deck car carrier trailer.
MeshData CarCarrierTrailer(float length = 12.0f, glm::vec4 paint = palette::kYellow);

// A helicopter's fuselage and tail, centred on the rotor mast; skids touch y = 0.
MeshData HelicopterBody(glm::vec4 paint = palette::kOrange);
// Rotor blades turning about Y, the hub at the origin.
MeshData Rotor(float radius = 5.0f, int blades = 4);
glm::vec3 HelicopterRotorMast(); // where the main rotor hub sits on the body

MeshData MotorbikeBody(glm::vec4 paint = palette::kRed);
MeshData BoatHull(float length = 8.0f, glm::vec4 paint = palette::kWhite);
// A low-poly person about 1.75 m tall.
MeshData Pedestrian(glm::vec4 shirt = palette::kBlue, glm::vec4 trousers = palette::kNavy);

} // namespace engine::vehicles
