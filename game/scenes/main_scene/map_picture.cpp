/*
 * Draws the world as one flat mesh seen from above and sets up the orthographic camera that turns
 * it into a small texture. MapModel stacks coloured rectangles and discs taken from the world
 * layout, and overlaps between layers are settled by height, not by the order of the calls. Build
 * hangs the mesh at kModelDepth and hands the same depth to the follower on the camera, so that
 * the two stay matched.
 */
#include "game/scenes/main_scene/map_picture.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/main_scene/world_layout.h"
#include "game/transport/MiniMapFollower.h"

#include <cmath>
#include <memory>

namespace main_map {
namespace {

namespace palette = engine::palette;
using namespace main_world;

constexpr float kSeaReach = 760.0f;
constexpr float kHelipadRadius = 9.0f;
constexpr glm::vec4 kRoof{0.74f, 0.66f, 0.60f, 1.0f};
constexpr glm::vec4 kPavement{0.80f, 0.79f, 0.75f, 1.0f};
constexpr glm::vec4 kRoad{0.24f, 0.25f, 0.28f, 1.0f};

// The layers, lowest first: each one is drawn a little above the one it covers.
enum Layer { land, sea, paving, blocks, roofs, roads, marks };

// Land lies at 0, roads at 0.2 * 5 = 1.0 and marks at 1.2, so moving a name within the enum
// changes what covers what.
float heightOf(Layer layer) { return 0.2f * float(layer); }

void rect(engine::MeshBuilder& b, glm::vec2 min, glm::vec2 max, Layer layer, glm::vec4 colour) {
    const float y = heightOf(layer);
    // The corners run counter-clockwise seen from above, which points the face's normal to +Y;
    // swapping min and max on one axis alone would turn it down.
    b.Quad({min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}, colour);
}

void disc(engine::MeshBuilder& b, glm::vec2 centre, float radius, Layer layer, glm::vec4 colour) {
    constexpr int kSides = 16;
    const float y = heightOf(layer);
    auto rim = [&](int i) {
        const float a = 6.2831853f * float(i) / float(kSides);
        // Sine on x and cosine on z take the rim round the same way as rect's corners, so the disc
        // faces up as well. rim(kSides) comes back to rim(0) and closes it.
        return glm::vec3(centre.x + radius * std::sin(a), y, centre.y + radius * std::cos(a));
    };
    for (int i = 0; i < kSides; ++i)
        b.Triangle({centre.x, y, centre.y}, rim(i), rim(i + 1), colour);
}

void cityBlocks(engine::MeshBuilder& b) {
    const float inset = kPavementWidth + 2.0f;
    for (const Area& block : CityBlocks()) {
        if (IsLot(block)) continue; // drawn with the paved places
        rect(b, block.min, block.max, blocks, kPavement);
        rect(b, block.min + inset, block.max - inset, roofs, kRoof);
    }
}

void roadGrid(engine::MeshBuilder& b) {
    const float half = kRoadWidth * 0.5f;
    // Half a road is added at both ends so that the outermost roads meet in full corners.
    const float from = RoadLine(0) - half, to = RoadLine(kRoadLines - 1) + half;
    for (int i = 0; i < kRoadLines; ++i) {
        const float at = RoadLine(i);
        rect(b, {at - half, from}, {at + half, to}, roads, kRoad);
        rect(b, {from, at - half}, {to, at + half}, roads, kRoad);
    }
}

void helipads(engine::MeshBuilder& b) {
    for (const Anchor& a : Anchors()) {
        // A search that starts at 0 can match only at the beginning, so this keeps the names that
        // start with "HeliPad".
        if (a.name.rfind("HeliPad", 0) != 0) continue;
        const glm::vec2 at{a.position.x, a.position.z};
        disc(b, at, kHelipadRadius, marks, palette::kCharcoal);
        disc(b, at, kHelipadRadius * 0.45f, marks, palette::kAccent);
    }
}

} // namespace

engine::MeshData MapModel() {
    engine::MeshBuilder b;
    rect(b, {kGroundMin, kGroundMin}, {kWaterEdge, kGroundMax}, land, palette::kGrass);
    rect(b, {kWaterEdge, -kSeaReach}, {kSeaReach, kSeaReach}, sea, palette::kWater);
    for (const Area& area : kPavedAreas)
        rect(b, area.min, area.max, paving, palette::kConcrete);
    rect(b, {kWaterEdge - 1.5f, kGroundMin}, {kWaterEdge, kGroundMax}, marks,
         palette::kStone); // the quay wall
    cityBlocks(b);
    roadGrid(b);
    helipads(b);
    return b.Take();
}

engine::SceneObject* Build(engine::World& world) {
    engine::SceneObject* model = world.CreateObject("MapModel");
    model->transform().setPosition({0.0f, kModelDepth, 0.0f});
    auto flat = engine::UnlitMaterial(glm::vec4(1.0f), "map");
    flat->fog = false;
    flat->doubleSided = true;
    auto* drawn = model->AddComponent<engine::MeshRenderer>();
    drawn->Set(looks::Cached("map/model", MapModel), flat);
    drawn->castShadows = false;
    drawn->receiveShadows = false;

    engine::SceneObject* o = world.CreateObject("MiniMapCamera");
    o->setTag("MiniMapCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->clearFlags = engine::CameraClear::solidColor;
    camera->backgroundColor = palette::kDarkGrass;
    camera->nearClipPlane = 1.0f;
    // Depths count from the camera, so it has to hover between 1 and 200 above the model; what
    // lies further off is cut away.
    camera->farClipPlane = 200.0f;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(kPicturePixels, kPicturePixels);
    camera->renderInterval = 2; // the picture moves slowly: half the frame rate is plenty
    auto* follower = o->AddComponent<MiniMapFollower>();
    follower->modelDepth = kModelDepth;
    return o;
}

} // namespace main_map
