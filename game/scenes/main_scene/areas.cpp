/*
 * Builds the fixed areas of the transport world: depot, terminal, heliport, harbour and sea,
 * building lots, plaza and the outskirts up to the world's edge. Build calls one function per
 * area, and each makes a parent object under the shared root and fills it with meshes, plus
 * separate colliders where something has to be solid. Positions come from the named anchors, from
 * the layout's rectangles and constants, or from literal coordinates, so a change to the layout
 * moves only what is derived from it.
 */
#include "game/scenes/main_scene/areas.h"

#include "engine/core/world.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/dialogs/Water_Collision.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/scenes/kit/templates/transport_models.h"
#include "game/scenes/main_scene/scene_parts.h"
#include "game/scenes/main_scene/world_layout.h"

#include <memory>
#include <string>

namespace main_areas {
namespace {

namespace palette = engine::palette;
namespace scenery = engine::scenery;
namespace shapes = engine::shapes;
using namespace main_world;
using scene_parts::Piece;
using scene_parts::Placed;
using scene_parts::Solid;

// An unknown name gives the world's origin, so callers that must not build there have to ask
// FindAnchor themselves, as the terminal's ramps do.
glm::vec3 anchor(const char* name) {
    const Anchor* a = FindAnchor(name);
    return a ? a->position : glm::vec3(0.0f);
}

void box(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec3 size,
         glm::vec3 centre, glm::vec4 colour, bool solid = true) {
    // Size in tenths and colour go into the mesh key, so that boxes of different looks do not
    // share a mesh. A size of 0.2 by 6 by 0.2 gives "2x60x2".
    const std::string mesh = "box/" + std::to_string(int(size.x * 10)) + "x" +
                             std::to_string(int(size.y * 10)) + "x" + std::to_string(int(size.z * 10)) + "/" +
                             std::to_string(int(colour.r * 99)) + std::to_string(int(colour.g * 99)) +
                             std::to_string(int(colour.b * 99));
    engine::SceneObject* o = Piece(
        world, parent, name, mesh, [&] { return shapes::Box(size, colour); }, centre);
    if (solid) Solid(o, size, glm::vec3(0.0f));
}

// The ends are ground points, x and z. A fence running towards +X has atan2(1, 0) = 90 degrees,
// less 90 gives heading 0, already along its own X axis; one running towards +Z gets -90.
void fence(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 from,
           glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // The fence is built along its own X axis.
    const float heading = glm::degrees(std::atan2(d.x, d.y)) - 90.0f;
    const glm::vec2 mid = (from + to) * 0.5f;
    engine::SceneObject* o = Piece(
        world, parent, name, "fence" + std::to_string(int(length)),
        [&] { return scenery::Fence(length, 1.6f); }, {mid.x, 0.0f, mid.y}, heading);
    // The collider takes the exact length, while the mesh key above holds it in whole units. Its
    // centre is at half height, so it reaches from the ground to 1.6.
    Solid(o, {length, 1.6f, 0.2f}, {0.0f, 0.8f, 0.0f});
}

// A shipping container, coloured by `tone`.
void container(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec3 at,
               float heading, int tone) {
    const glm::vec4 tones[] = {palette::kRed, palette::kBlue, palette::kOrange, palette::kTeal,
                               palette::kGreen};
    // Tones wrap round after five: tone 7 gives index 2, orange. The mesh key below uses the same
    // remainder, so colour and cached mesh stay together. The tone must not be negative.
    const glm::vec4 colour = tones[tone % 5];
    engine::SceneObject* o = Piece(
        world, parent, name, "container" + std::to_string(tone % 5),
        [&] {
            engine::MeshBuilder b;
            b.Append(shapes::Box({2.44f, 2.6f, 12.2f}, colour), looks::At({0, 1.3f, 0}));
            // Fourteen ribs a side run from z = -5.6 to -5.6 + 0.85 * 13 = 5.45, inside the half
            // length of 6.1. At x = 1.24 they stand out about 0.045 from the wall at 1.22.
            for (int i = 0; i < 14; ++i)
                for (float side : {-1.0f, 1.0f})
                    b.Append(shapes::Box({0.05f, 2.4f, 0.3f}, colour * 0.8f),
                             looks::At({side * 1.24f, 1.3f, -5.6f + 0.85f * float(i)}));
            return b.Take();
        },
        at, heading);
    Solid(o, {2.44f, 2.6f, 12.2f}, {0.0f, 1.3f, 0.0f});
}

void depot(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Depot", root);
    // Only three sides are fenced. The east side stays open, and the north and south fences stop 4
    // units short of it.
    fence(world, o, "FenceWest", {kDepot.min.x, kDepot.min.y}, {kDepot.min.x, kDepot.max.y});
    fence(world, o, "FenceSouth", {kDepot.min.x, kDepot.min.y}, {kDepot.max.x - 4.0f, kDepot.min.y});
    fence(world, o, "FenceNorth", {kDepot.min.x, kDepot.max.y}, {kDepot.max.x - 4.0f, kDepot.max.y});
    scenery::BuildingStyle shed;
    shed.size = {16, 8, 60};
    shed.wall = palette::kBlue;
    shed.window = palette::kGlass;
    engine::SceneObject* building =
        Piece(world, o, "Shed", "depotshed", [&] { return scenery::Building(shed); },
              {kDepot.min.x + 12.0f, 0.0f, kDepot.centre().y});
    // Buildings stand on their origin but colliders are centred on theirs, so the box goes up by
    // half the height: 4 for this 8 high shed. The other buildings follow the same rule.
    Solid(building, shed.size, {0, shed.size.y * 0.5f, 0});
    for (int k = 0; k < kDepotSlots; ++k) {
        // Slots lie 25 units apart, so slot 2 is at z = -135. The mark is raised by 0.03 because
        // paint level with the ground would flicker.
        const float z = -185.0f + 25.0f * float(k);
        Piece(
            world, o, "SlotMark" + std::to_string(k), "depotmark",
            [] { return shapes::BayMarking(4.0f, 24.0f, 0.2f, palette::kYellow); }, {-258.0f, 0.03f, z},
            90.0f);
    }
    for (int i = 0; i < 4; ++i)
        container(world, o, "Container" + std::to_string(i), {-240.0f + 13.0f * float(i % 2), 0.0f, -199.0f},
                  90.0f, i);
}

// Loading ramps up to the carriers' lower decks.
void terminal(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Terminal", root);
    fence(world, o, "FenceWest", {kTerminal.min.x, kTerminal.min.y}, {kTerminal.min.x, kTerminal.max.y});
    fence(world, o, "FenceNorth", {kTerminal.min.x, kTerminal.max.y},
          {kTerminal.max.x - 4.0f, kTerminal.max.y});
    // The ramps meet the carriers' lower deck, wherever the vehicles file puts it.
    float deckTop = kCarrierDeckHeight, deckRear = -13.6f;
    // Without a "CarTrailer" in the catalog the two defaults above stay in force.
    if (const engine::TrailerTuning* carrier = engine::VehicleCatalog::Current().trailer("CarTrailer")) {
        const engine::BoxTuning bed = transport_models::BedOf(*carrier);
        // The bed is given relative to the carrier, so the top of the deck is the carrier's height
        // plus the bed's centre plus half its thickness. In the same way the deck's rear is the
        // centre less half the length, along the carrier's own z.
        deckTop = anchor("TerminalCarrier0").y + bed.center.y + bed.size.y * 0.5f;
        deckRear = bed.center.z - bed.size.z * 0.5f;
    }
    // Adds a distance along the carrier to an x coordinate, which holds only for carriers facing
    // +X. With the carrier 30 beyond the ramp's start and the rear at -13.6, the length is 16.4
    // plus the overlap. Only slot 0 is measured, so every slot needs the same spacing between ramp
    // and carrier.
    const float rampLength =
        anchor("TerminalCarrier0").x + deckRear - anchor("TerminalRamp0").x + kCarrierRampOverlap;
    // The colliders of all the ramps share this one mesh, and their shared pointers keep it alive
    // after the function returns.
    auto rampMesh = std::make_shared<engine::MeshData>(
        shapes::Ramp(3.4f, rampLength, deckTop + kCarrierRampLip, palette::kConcrete));
    for (int k = 0; k < kTerminalSlots; ++k) {
        const std::string name = "TerminalRamp" + std::to_string(k);
        const Anchor* at = FindAnchor(name);
        if (!at) continue; // world.json lacks it: logged as the file was read
        engine::SceneObject* ramp = Placed(world, o, name, at->position, at->heading);
        looks::AddMesh(world, ramp, "Model", looks::Cached("terminalramp", [&] { return *rampMesh; }));
        // A mesh collider follows the slope; a box would stand before the vehicle like a block.
        auto* collider = ramp->AddComponent<engine::MeshCollider>();
        collider->mesh = rampMesh;
        collider->layer = engine::kLayerEnvironment;
        // Multiplying by (1, 0, 1) drops the anchor's height, so the mark lies 0.03 above the
        // ground however high the start is placed.
        Piece(
            world, o, "StartMark" + std::to_string(k), "startmark",
            [] { return shapes::BayMarking(3.0f, 6.0f, 0.15f, palette::kWhite); },
            anchor(("TerminalStart" + std::to_string(k)).c_str()) * glm::vec3(1, 0, 1) +
                glm::vec3(0, 0.03f, 0),
            90.0f);
    }
    scenery::BuildingStyle office;
    office.size = {14, 10, 20};
    office.wall = palette::kOffWhite;
    // With a size of 14 by 20, these offsets leave 5 units to the west fence and 6 to the north
    // one.
    engine::SceneObject* b =
        Piece(world, o, "Office", "terminaloffice", [&] { return scenery::Building(office); },
              {kTerminal.min.x + 12.0f, 0.0f, kTerminal.max.y - 16.0f});
    Solid(b, office.size, {0, office.size.y * 0.5f, 0});
}

void helipad(engine::World& world, engine::SceneObject* parent, const char* name) {
    const glm::vec3 at = anchor(name);
    Piece(
        world, parent, name, "helipad",
        [] {
            engine::MeshBuilder b;
            b.Append(shapes::Cylinder(11.0f, 0.1f, 24, palette::kCharcoal), looks::At({0, 0.05f, 0}));
            b.Append(shapes::Ring(8.6f, 9.2f, 32, palette::kYellow), looks::At({0, 0.11f, 0}));
            // The bars of the H are 0.02 thick at height 0.11, so they rest on the disc's top at
            // 0.1. The upright bars' inner edges are at 1.8 - 0.4 = 1.4, exactly where the 2.8
            // wide crossbar ends.
            b.Append(shapes::Box({0.8f, 0.02f, 6.0f}, palette::kWhite), looks::At({-1.8f, 0.11f, 0}));
            b.Append(shapes::Box({0.8f, 0.02f, 6.0f}, palette::kWhite), looks::At({1.8f, 0.11f, 0}));
            b.Append(shapes::Box({2.8f, 0.02f, 0.8f}, palette::kWhite), looks::At({0, 0.11f, 0}));
            return b.Take();
        },
        at);
}

void heliport(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Heliport", root);
    // These names must match the anchors, because a name that is not found puts its pad at the
    // origin.
    for (const char* pad : {"HeliPadNorthWest", "HeliPadNorthEast", "HeliPadQuay", "HeliPadPlaza",
                            "HeliPadHotel", "HeliPadDepot"})
        helipad(world, o, pad);
    scenery::BuildingStyle hangar;
    hangar.size = {40, 14, 24};
    hangar.wall = palette::kConcrete;
    engine::SceneObject* b = Piece(world, o, "Hangar", "hangar", [&] { return scenery::Building(hangar); },
                                   {0.0f, 0.0f, kHeliport.max.y - 16.0f});
    Solid(b, hangar.size, {0, hangar.size.y * 0.5f, 0});
    box(world, o, "Windsock", {0.2f, 6.0f, 0.2f}, {-70.0f, 3.0f, 214.0f}, palette::kChrome);
    // The last argument leaves the cone without a collider, so only the pole is solid.
    box(world, o, "WindsockCone", {0.6f, 0.6f, 2.0f}, {-70.0f, 5.8f, 215.0f}, palette::kOrange, false);
}

// The crane: legs over the quay, a boom out over the water.
void crane(engine::World& world, engine::SceneObject* parent, const std::string& name, glm::vec2 at) {
    engine::SceneObject* o = Piece(
        world, parent, name, "crane",
        [] {
            engine::MeshBuilder b;
            for (float x : {-5.0f, 5.0f})
                for (float z : {-4.0f, 4.0f})
                    b.Append(shapes::Box({0.8f, 28.0f, 0.8f}, palette::kYellow), looks::At({x, 14.0f, z}));
            b.Append(shapes::Box({11.0f, 1.2f, 9.6f}, palette::kYellow), looks::At({0, 28.0f, 0}));
            // The 52 long boom is centred 14 ahead of the legs, so it reaches from -12 on the land
            // side to 40 over the water.
            b.Append(shapes::Box({52.0f, 1.4f, 1.6f}, palette::kYellow), looks::At({14.0f, 30.0f, 0}));
            b.Append(shapes::Box({3.0f, 3.0f, 3.0f}, palette::kCharcoal), looks::At({2.0f, 31.5f, 0}));
            return b.Take();
        },
        {at.x, 0.0f, at.y});
    // One collider per leg, at the same offsets as the mesh above, so the two loops must change
    // together. The space between the legs stays open to drive through; the beam and the boom have
    // no collider.
    for (float x : {-5.0f, 5.0f})
        for (float z : {-4.0f, 4.0f})
            Solid(o, {0.8f, 28.0f, 0.8f}, {x, 14.0f, z});
}

// How far the fields and the sea reach: past the view's reach, so the world never ends in the sky.
constexpr float kHorizon = 1400.0f;

void sea(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Sea", root);
    const float far = kHorizon;
    auto water = engine::LitMaterial(
        glm::vec4(palette::kWater.r, palette::kWater.g, palette::kWater.b, 0.88f), "water");
    // The colour's alpha of 0.88 shows only with transparent blending.
    water->blend = engine::Blend::transparent;
    // The plane runs from the water's edge to the horizon, so its centre is halfway between them
    // and its width is their difference. The seabed below uses the same span.
    Piece(
        world, o, "Water", "water",
        [&] {
            return shapes::Plane(far - kWaterEdge, 2.0f * far, palette::kWater, {40, 80});
        },
        {(kWaterEdge + far) * 0.5f, kWaterLevel, 0.0f}, 0.0f, water);
    // The slab is 2 thick and centred at -16, so its top at -15 catches whatever sinks past the
    // trigger volume.
    engine::SceneObject* bed = Placed(world, o, "Seabed", {(kWaterEdge + far) * 0.5f, -16.0f, 0.0f});
    Solid(bed, {far - kWaterEdge, 2.0f, 2.0f * far}, glm::vec3(0.0f));
    // The quay wall.
    box(world, o, "QuayWall", {1.0f, 14.0f, 2.0f * kGroundMax}, {kWaterEdge - 0.5f, -7.0f, 0.0f},
        palette::kStone);
    // Anything that falls in sinks into this volume: the drowned dialog opens.
    engine::SceneObject* deep =
        Placed(world, o, "DeepWater", {(kWaterEdge + far) * 0.5f + 1.0f, -8.0f, 0.0f});
    auto* volume = deep->AddComponent<engine::BoxCollider>();
    // A trigger reports what enters without stopping it. The volume is 13 high and centred at -8,
    // so it spans -14.5 to -1.5: something must drop 1.5 below ground level to touch it. The shift
    // of 1 along x keeps it clear of the quay wall.
    volume->isTrigger = true;
    volume->size = {far - kWaterEdge, 13.0f, 2.0f * far};
    volume->layer = engine::kLayerWater;
    deep->AddComponent<Water_Collision>();
}

// Fields round the city out to the horizon, and the walls nobody sees at the world's edge.
void outskirts(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Outskirts", root);
    // Solid like the city's ground, so what drives off it meets the wall instead of falling first.
    auto field = [&](const char* name, glm::vec2 min, glm::vec2 max) {
        engine::SceneObject* piece = Piece(
            world, o, name, std::string("outskirts/") + name,
            [=] { return shapes::Plane(max.x - min.x, max.y - min.y, palette::kGrass, (max - min) / 40.0f); },
            {(min.x + max.x) * 0.5f, -0.02f, (min.y + max.y) * 0.5f});
        // The collider is 4 thick and its centre is at -0.02 - 1.98 = -2, which puts its top at
        // exactly 0, while the drawn grass lies 0.02 lower.
        Solid(piece, {max.x - min.x, 4.0f, max.y - min.y}, {0.0f, -1.98f, 0.0f});
    };
    // The west field takes the full depth of the world, and the north and south ones only the
    // strip up to the water's edge, so none overlap. There is no field to the east, where the sea
    // lies.
    field("WestFields", {-kHorizon, -kHorizon}, {kGroundMin, kHorizon});
    field("NorthFields", {kGroundMin, kGroundMax}, {kWaterEdge, kHorizon});
    field("SouthFields", {kGroundMin, -kHorizon}, {kWaterEdge, kGroundMin});
    constexpr float kHigh = 800.0f;
    auto wall = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        // Only a collider is added, with no mesh, so the wall is never drawn. Its centre is at 400
        // - 20 = 380, so it reaches from -20 to 780 and stops aircraft as well.
        Solid(Placed(world, o, name, at), size, {0.0f, kHigh * 0.5f - 20.0f, 0.0f});
    };
    // Each wall is 2 thick and centred 1 beyond its edge, so the inner face lies exactly on the
    // edge.
    wall("WestEdge", {-kLandEdge - 1.0f, 0, 0}, {2.0f, kHigh, 2.0f * kHorizon});
    wall("EastEdge", {kSeaEdge + 1.0f, 0, 0}, {2.0f, kHigh, 2.0f * kHorizon});
    wall("NorthEdge", {0, 0, kLandEdge + 1.0f}, {2.0f * kHorizon, kHigh, 2.0f});
    wall("SouthEdge", {0, 0, -kLandEdge - 1.0f}, {2.0f * kHorizon, kHigh, 2.0f});
}

void harbour(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Harbour", root);
    // The sea hangs under the root beside the harbour, not inside it.
    sea(world, root);
    for (int i = 0; i < 3; ++i)
        crane(world, o, "Crane" + std::to_string(i), {252.0f, -150.0f + 55.0f * float(i)});
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int stack = 0; stack < 4; ++stack) {
            // Stacks 0 and 1 share a spot, one on top of the other, and stacks 2 and 3 do the same
            // 14 units further along; the middle row is shifted by 30. Row 1, stack 3 gives x =
            // 221, y = 2.6, z = -60 - 14 - 30 = -104.
            const glm::vec3 at{218.0f + 3.0f * float(row), 2.6f * float(stack % 2),
                               -60.0f - 14.0f * float(stack / 2) - 30.0f * float(row % 2)};
            // The running number also picks the colour, so neighbours in a stack differ.
            container(world, o, "Container" + std::to_string(n), at, 0.0f, n);
            ++n;
        }
    // Bollards along the edge, but none where the ferry's gangway meets the quay.
    for (int b = 0; b < 10; ++b) {
        const float z = -80.0f + 11.0f * float(b);
        // Numbers 6 to 9 fall at z = -14, -3, 8 and 19 and are left out, so the line ends with
        // number 5 at z = -25.
        if (z > -20.0f && z < 30.0f) continue;
        box(world, o, "Bollard" + std::to_string(b), {0.5f, 0.8f, 0.5f}, {kWaterEdge - 1.2f, 0.4f, z},
            palette::kCharcoal);
    }
    scenery::BuildingStyle warehouse;
    warehouse.size = {22, 12, 50};
    warehouse.wall = palette::kBrick;
    engine::SceneObject* w = Piece(world, o, "Warehouse", "harbourwarehouse",
                                   [&] { return scenery::Building(warehouse); }, {222.0f, 0.0f, 110.0f});
    Solid(w, warehouse.size, {0, warehouse.size.y * 0.5f, 0});
    // A freighter out at anchor, for the view.
    Piece(
        world, o, "Freighter", "freighter",
        [] {
            engine::MeshBuilder b;
            // Heights are relative to the water: the hull spans -7 to 3, and the bridge and the
            // cargo blocks both start at 3, on its deck.
            b.Append(shapes::Box({24.0f, 10.0f, 120.0f}, palette::kNavy), looks::At({0, -2.0f, 0}));
            b.Append(shapes::Box({20.0f, 12.0f, 16.0f}, palette::kOffWhite), looks::At({0, 9.0f, -48.0f}));
            // Blocks 12 long at a spacing of 14 leave gaps of 2.
            for (int i = 0; i < 6; ++i)
                b.Append(shapes::Box({20.0f, 5.0f, 12.0f}, i % 2 ? palette::kRed : palette::kTeal),
                         looks::At({0, 5.5f, -30.0f + 14.0f * float(i)}));
            return b.Take();
        },
        {380.0f, kWaterLevel, -120.0f}, 20.0f);
}

void lotFurniture(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Lots", root);
    const glm::vec4 walls[] = {palette::kOffWhite, palette::kSand, palette::kStone, palette::kBrick};
    int i = 0;
    for (const Area& lot : kLots) {
        scenery::BuildingStyle style;
        style.size = {24, 9, 14};
        // There is one wall colour per lot in list order, so a fifth lot would need a fifth
        // colour.
        style.wall = walls[i];
        style.window = palette::kGlass;
        // The lot's building stands at its far side from the city centre.
        const glm::vec2 c = lot.centre();
        // Moves away from z = 0, whichever side the lot is on. For a lot from 60 to 120 the centre
        // is 90 and the building goes to 90 + 30 - 9 = 111; being 14 deep, it ends at 118, 2 units
        // inside the edge.
        const glm::vec2 back{c.x, c.y + (c.y > 0 ? 1.0f : -1.0f) * ((lot.max.y - lot.min.y) * 0.5f - 9.0f)};
        // The lot's name is part of the mesh key because the wall colour differs from lot to lot.
        engine::SceneObject* b =
            Piece(world, o, std::string(lot.name) + "Building", std::string("lot") + lot.name,
                  [&] { return scenery::Building(style); }, {back.x, 0.0f, back.y});
        Solid(b, style.size, {0, style.size.y * 0.5f, 0});
        ++i;
    }
}

void plaza(engine::World& world, engine::SceneObject* root) {
    engine::SceneObject* o = world.CreateObject("Plaza", root);
    Piece(world, o, "Fountain", "fountain",
          [] {
              engine::MeshBuilder b;
              b.Append(shapes::Cylinder(4.0f, 0.8f, 20, palette::kStone), looks::At({0, 0.4f, 0}));
              // The water disc spans 0.77 to 0.87, so its surface shows just above the basin's top
              // at 0.8.
              b.Append(shapes::Cylinder(3.5f, 0.1f, 20, palette::kWater), looks::At({0, 0.82f, 0}));
              b.Append(shapes::Cylinder(0.5f, 2.4f, 8, palette::kStone), looks::At({0, 1.2f, 0}));
              return b.Take();
          },
          {40.0f, 0.0f, -240.0f});
    // Finds the fountain by the name given above, so the two must match. A square box of 8 stands
    // in for the round basin, which makes the corners solid too, and it ends at the rim.
    Solid(o->FindChild("Fountain"), {8.0f, 0.8f, 8.0f}, {0, 0.4f, 0});
}

} // namespace

engine::SceneObject* Build(engine::World& world) {
    engine::SceneObject* root = world.CreateObject("Areas");
    depot(world, root);
    terminal(world, root);
    heliport(world, root);
    harbour(world, root);
    lotFurniture(world, root);
    plaza(world, root);
    outskirts(world, root);
    return root;
}

} // namespace main_areas
