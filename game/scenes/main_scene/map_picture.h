#pragma once

#include "engine/geometry/mesh_data.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The mini-map's picture of "MainScene": a flat, unlit model of the land, the sea, the paved places,
// the city blocks, the helipads and the roads, built from the world's layout and laid far below the
// world, where only the mini-map's camera looks. One mesh, drawn into a small texture.
namespace main_map {

inline constexpr float kModelDepth = -2000.0f;
inline constexpr int kPicturePixels = 256;

// The model in the world's own x/z, its ground at y = 0, every layer facing up.
engine::MeshData MapModel();

// The model under the world and the camera (tagged "MiniMapCamera") that draws it for the HUD.
// Returns the camera's object.
engine::SceneObject* Build(engine::World& world);

} // namespace main_map
