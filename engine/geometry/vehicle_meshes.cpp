/*
 * Builds low-poly vehicles and a walking figure by appending coloured boxes, spheres and lofted
 * solids to one MeshBuilder and returning the finished mesh with Take. Parts are placed by plain
 * coordinates in metres and no state is shared, so pieces line up because their numbers agree.
 * Thin details sit slightly proud of the surface behind them so that they stay visible. CarBody
 * and CarWheelPositions must be given the same CarShape for body and wheels to fit, and the box
 * and car carrier trailers start from the flatbed's mesh.
 */
#include "engine/geometry/vehicle_meshes.h"

#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::vehicles {
namespace {

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 turned(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

void box(MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
    b.Append(shapes::Box(size, color), at(centre));
}

// A prism whose top is narrower than its base: the cabin of a car with sloped windows.
void cabin(MeshBuilder& b, glm::vec3 base, float length, float width, float height, float slopeFront,
           float slopeBack, glm::vec4 color) {
    // The base is centred on `base` while the slopes pull the roof's front and back edges inwards.
    // With length 1.8, slopeFront 0.45 and slopeBack 0.324 the roof runs from z = -0.576 to 0.45.
    // The two slopes together must stay below the length or the roof folds over.
    const float hx = width * 0.5f, hz = length * 0.5f, tx = hx * 0.85f;
    const glm::vec3 b0 = base + glm::vec3(-hx, 0, -hz), b1 = base + glm::vec3(hx, 0, -hz);
    const glm::vec3 b2 = base + glm::vec3(hx, 0, hz), b3 = base + glm::vec3(-hx, 0, hz);
    const glm::vec3 t0 = base + glm::vec3(-tx, height, -hz + slopeBack),
                    t1 = base + glm::vec3(tx, height, -hz + slopeBack);
    const glm::vec3 t2 = base + glm::vec3(tx, height, hz - slopeFront),
                    t3 = base + glm::vec3(-tx, height, hz - slopeFront);
    // Corners go counter-clockwise seen from outside, and a new face has to keep that order to
    // face outwards. The underside is left open because the cabin stands on a closed body.
    b.Quad(t0, t3, t2, t1, color); // roof
    b.Quad(b3, b2, t2, t3, color); // windscreen
    b.Quad(b1, b0, t0, t1, color); // rear window
    b.Quad(b2, b1, t1, t2, color); // right side
    b.Quad(b0, b3, t3, t0, color); // left side
}

} // namespace

MeshData CarBody(const CarShape& s) {
    MeshBuilder b;
    // Boxes are placed by their centre, so half the height is added to the clearance: 0.3 + 0.325
    // = 0.625 for the default shape.
    const float bodyY = s.clearance + s.bodyHeight * 0.5f;
    box(b, {0, bodyY, 0}, {s.width, s.bodyHeight, s.length}, s.paint);
    // Bumpers and lights.
    const float hz = s.length * 0.5f;
    // A bumper is 0.1 deep and centred 0.05 beyond the body, so it starts flush with the end face
    // and adds 0.1 to each end of `length`.
    box(b, {0, s.clearance + 0.12f, hz + 0.05f}, {s.width * 0.95f, 0.22f, 0.1f}, palette::kCharcoal);
    box(b, {0, s.clearance + 0.12f, -hz - 0.05f}, {s.width * 0.95f, 0.22f, 0.1f}, palette::kCharcoal);
    for (float side : {-1.0f, 1.0f}) {
        // The lamps reach 0.01 into the body and stand 0.05 out of it, which avoids a face lying
        // exactly in the body's surface.
        box(b, {side * s.width * 0.33f, bodyY + 0.1f, hz + 0.02f}, {0.35f, 0.14f, 0.06f},
            palette::kHeadlight);
        box(b, {side * s.width * 0.36f, bodyY + 0.1f, -hz - 0.02f}, {0.3f, 0.12f, 0.06f},
            palette::kTaillight);
    }
    // The cabin: glass, with a painted roof slab on top.
    const glm::vec3 cabinBase{0, s.clearance + s.bodyHeight, s.cabinShift};
    cabin(b, cabinBase, s.cabinLength, s.width * 0.9f, s.cabinHeight, s.cabinLength * 0.25f,
          s.cabinLength * 0.18f, s.glass);
    // The slab is centred on the roof, which lies off the cabin's middle because the two slopes
    // differ. The 0.25 and 0.18 repeat the slopes passed to cabin and must change with them. The
    // slab's 0.55 of the cabin length and 0.76 of the car's width stay just inside the roof's 0.57
    // and 0.765.
    box(b,
        cabinBase +
            glm::vec3(0, s.cabinHeight + 0.03f, (s.cabinLength * 0.18f - s.cabinLength * 0.25f) * 0.5f),
        {s.width * 0.76f, 0.06f, s.cabinLength * 0.55f}, s.paint);
    return b.Take();
}

void CarWheelPositions(const CarShape& s, glm::vec3 out[4]) {
    // The height equals the radius, so a wheel centred here touches y = 0. The default shape gives
    // x = 0.78, y = 0.36 and z = 2.1 - 0.576 = 1.524.
    const float x = s.width * 0.5f - 0.12f, z = s.length * 0.5f - s.wheelRadius * 1.6f, y = s.wheelRadius;
    out[0] = {-x, y, z};
    out[1] = {x, y, z};
    out[2] = {-x, y, -z};
    out[3] = {x, y, -z};
}

CarShape SportsCar(glm::vec4 paint) {
    // Fields not named here, such as width and glass, keep CarShape's defaults. Designated
    // initialisers must follow the order in which the struct declares its fields.
    return {.length = 4.3f,
            .bodyHeight = 0.5f,
            .clearance = 0.22f,
            .cabinHeight = 0.42f,
            .cabinLength = 1.8f,
            .cabinShift = -0.35f,
            .wheelRadius = 0.34f,
            .paint = paint};
}

CarShape Limousine(glm::vec4 paint) {
    return {.length = 6.0f, .width = 1.9f, .cabinLength = 3.6f, .cabinShift = -0.3f, .paint = paint};
}

CarShape Hatchback(glm::vec4 paint) {
    // The cabin's rear edge comes to -0.45 - 1.1 = -1.55, only 0.3 short of the body's end at
    // -1.85.
    return {.length = 3.7f, .cabinHeight = 0.65f, .cabinLength = 2.2f, .cabinShift = -0.45f, .paint = paint};
}

CarShape Pickup(glm::vec4 paint) {
    // The short cabin is moved forward and spans z = -0.35 to 1.35, which leaves 2.15 m of flat
    // body behind it.
    return {.length = 5.0f,
            .width = 1.95f,
            .bodyHeight = 0.75f,
            .clearance = 0.42f,
            .cabinHeight = 0.6f,
            .cabinLength = 1.7f,
            .cabinShift = 0.5f,
            .wheelRadius = 0.42f,
            .paint = paint};
}

MeshData TruckCab(glm::vec4 paint) {
    MeshBuilder b;
    box(b, {0, 0.75f, -0.5f}, {2.2f, 0.35f, 6.5f}, palette::kCharcoal); // chassis
    // The cab's front face is at z = 3.15, and the grille, windscreen and headlights are placed
    // against that value. Moving or resizing the cab means moving them too.
    box(b, {0, 2.0f, 2.05f}, {2.4f, 2.2f, 2.2f}, paint);                // cab
    box(b, {0, 1.5f, 3.18f}, {2.2f, 0.7f, 0.06f}, palette::kChrome);    // grille
    box(b, {0, 2.55f, 3.16f}, {2.1f, 0.8f, 0.05f}, palette::kGlass);    // windscreen
    box(b, {0, 3.25f, 1.8f}, {2.3f, 0.3f, 1.6f}, paint);                // roof fairing
    for (float side : {-1.0f, 1.0f}) {
        box(b, {side * 0.85f, 1.1f, 3.2f}, {0.3f, 0.2f, 0.05f}, palette::kHeadlight);
        box(b, {side * 1.22f, 2.55f, 2.2f}, {0.05f, 0.7f, 1.0f}, palette::kGlass); // side windows
        box(b, {side * 1.0f, 0.85f, -3.7f}, {0.25f, 0.12f, 0.05f}, palette::kTaillight);
    }
    // The plate's top is at 1.15 + 0.05 = 1.2, the height that TruckCouplingPoint returns.
    box(b, {0, 1.15f, -3.0f}, {1.2f, 0.1f, 1.2f}, palette::kChrome); // fifth wheel
    return b.Take();
}

// Repeats the position of the fifth wheel's top in TruckCab by hand, so the two have to be changed
// together.
glm::vec3 TruckCouplingPoint() { return {0, 1.2f, -3.0f}; }

MeshData FlatbedTrailer(float length, glm::vec4 paint) {
    MeshBuilder b;
    box(b, {0, 1.3f, 0}, {2.5f, 0.25f, length}, paint);
    // The frame scales with the trailer and stays in its rear half: for 9 m it covers z = -4.05 to
    // -1.35.
    box(b, {0, 0.95f, -length * 0.3f}, {2.2f, 0.3f, length * 0.3f}, palette::kCharcoal); // axle frame
    box(b, {0, 1.05f, length * 0.5f - 0.5f}, {0.2f, 0.3f, 0.2f}, palette::kChrome);      // coupling pin
    for (float side : {-1.0f, 1.0f})
        box(b, {side * 1.0f, 1.3f, -length * 0.5f - 0.03f}, {0.3f, 0.12f, 0.05f}, palette::kTaillight);
    return b.Take();
}

MeshData BoxTrailer(float length, glm::vec4 paint) {
    MeshBuilder b;
    b.Append(FlatbedTrailer(length, palette::kCharcoal), glm::mat4(1.0f));
    // The cargo box starts at y = 1.4, slightly below the deck's top at 1.425, so no gap shows
    // between them.
    box(b, {0, 2.8f, 0}, {2.5f, 2.8f, length}, paint);
    // The stripe is 0.02 wider than the box and a little shorter, so it shows 0.01 proud on both
    // sides while its ends stay hidden inside.
    box(b, {0, 2.8f, 0}, {2.52f, 0.3f, length * 0.98f}, palette::kRed); // a stripe along the sides
    return b.Take();
}

MeshData CarCarrierTrailer(float length, glm::vec4 paint) {
    MeshBuilder b;
    b.Append(FlatbedTrailer(length, palette::kCharcoal), glm::mat4(1.0f));
    box(b, {0, 3.3f, 0}, {2.5f, 0.15f, length}, paint); // upper deck
    // Four posts a side, spaced 0.3 of the length: z = -5.4, -1.8, 1.8 and 5.4 for 12 m. They
    // reach from y = 1.3 to 3.3, so both ends are sunk into a deck.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i)
            box(b, {side * 1.2f, 2.3f, -length * 0.45f + length * 0.3f * float(i)}, {0.12f, 2.0f, 0.12f},
                paint);
    return b.Take();
}

glm::vec3 HelicopterRotorMast() { return {0, 2.6f, 0}; }

MeshData HelicopterBody(glm::vec4 paint) {
    MeshBuilder b;
    // The sphere is scaled about its own centre before it is moved. In the other order the offset
    // would be scaled as well.
    b.Append(shapes::Sphere(1.3f, 10, 6, paint),
             at({0, 1.5f, 0.3f}) * glm::scale(glm::mat4(1.0f), {1.0f, 0.9f, 1.5f}));
    b.Append(shapes::Sphere(1.0f, 10, 6, palette::kGlass),
             at({0, 1.65f, 1.3f}) * glm::scale(glm::mat4(1.0f), {0.9f, 0.75f, 0.9f}));
    box(b, {0, 1.8f, -3.2f}, {0.35f, 0.4f, 4.2f}, paint);          // tail boom
    box(b, {0, 2.4f, -5.1f}, {0.12f, 1.3f, 0.7f}, paint);          // fin
    box(b, {0, 2.55f, 0}, {0.3f, 0.3f, 0.3f}, palette::kCharcoal); // mast
    for (float side : {-1.0f, 1.0f}) {
        box(b, {side * 0.9f, 0.05f, 0.3f}, {0.1f, 0.1f, 3.2f}, palette::kCharcoal);  // skid
        box(b, {side * 0.8f, 0.4f, 1.0f}, {0.08f, 0.7f, 0.08f}, palette::kCharcoal); // struts
        box(b, {side * 0.8f, 0.4f, -0.4f}, {0.08f, 0.7f, 0.08f}, palette::kCharcoal);
    }
    return b.Take();
}

MeshData Rotor(float radius, int blades) {
    MeshBuilder b;
    box(b, {0, 0, 0}, {0.4f, 0.15f, 0.4f}, palette::kCharcoal);
    // A blade is first pushed out by half its length so that its inner end lies on the axis, then
    // turned; four blades stand at 0, 90, 180 and 270 degrees. With zero blades the loop is
    // skipped, so nothing is divided by zero and just the hub remains.
    for (int i = 0; i < blades; ++i)
        b.Append(shapes::Box({0.3f, 0.05f, radius}, palette::kCharcoal),
                 turned(360.0f * float(i) / float(blades), {0, 1, 0}) * at({0, 0, radius * 0.5f}));
    return b.Take();
}

MeshData MotorbikeBody(glm::vec4 paint) {
    MeshBuilder b;
    box(b, {0, 0.65f, 0}, {0.3f, 0.35f, 1.2f}, paint);                   // tank and body
    box(b, {0, 0.85f, -0.35f}, {0.32f, 0.1f, 0.7f}, palette::kCharcoal); // seat
    box(b, {0, 0.45f, 0.1f}, {0.28f, 0.3f, 0.5f}, palette::kChrome);     // engine
    box(b, {0, 0.9f, 0.62f}, {0.7f, 0.05f, 0.05f}, palette::kCharcoal);  // handlebar
    // The fork is tilted about its own middle before it is moved. Minus 20 degrees leans the top
    // back to about y = 0.93, z = 0.58, next to the handlebar.
    b.Append(shapes::Box({0.06f, 0.7f, 0.06f}, palette::kChrome),
             at({0, 0.6f, 0.7f}) * turned(-20, {1, 0, 0}));
    box(b, {0, 0.85f, 0.72f}, {0.16f, 0.12f, 0.06f}, palette::kHeadlight);
    return b.Take();
}

MeshData BoatHull(float length, glm::vec4 paint) {
    MeshBuilder b;
    const float hx = length * 0.18f, hz = length * 0.5f;
    // Wide deck, narrow keel, narrowing to a raised bow at +Z.
    auto section = [&](float z, float deck, float keel, float keelY) {
        return shapes::LoftSection{z, {{-deck, 1.0f}, {-keel, keelY}, {keel, keelY}, {deck, 1.0f}}};
    };
    // Sections run from stern to bow with four corners each in the same order, as Loft needs. The
    // keel climbs from 0 through 0.3 to 1.0, where the last section's corners meet in one point
    // and close the bow.
    const std::vector<shapes::LoftSection> hull = {
        section(-hz, hx, hx * 0.6f, 0.0f), section(hz * 0.3f, hx, hx * 0.6f, 0.0f),
        section(hz * 0.8f, hx * 0.55f, hx * 0.15f, 0.3f), section(hz, 0.0f, 0.0f, 1.0f)};
    b.Append(shapes::Loft(hull, paint), glm::mat4(1.0f));
    box(b, {0, 1.6f, -hz * 0.3f}, {hx * 1.2f, 1.2f, length * 0.25f}, palette::kOffWhite); // cabin
    return b.Take();
}

MeshData Pedestrian(glm::vec4 shirt, glm::vec4 trousers) {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        // Heights stack without gaps: legs 0 to 0.84, torso 0.84 to 1.46, head 1.46 to 1.74.
        box(b, {side * 0.11f, 0.42f, 0}, {0.16f, 0.84f, 0.2f}, trousers);
        box(b, {side * 0.3f, 1.15f, 0}, {0.12f, 0.6f, 0.14f}, shirt);
    }
    box(b, {0, 1.15f, 0}, {0.44f, 0.62f, 0.25f}, shirt);
    b.Append(shapes::Sphere(0.14f, 8, 5, glm::vec4(0.93f, 0.76f, 0.62f, 1.0f)), at({0, 1.6f, 0}));
    return b.Take();
}

} // namespace engine::vehicles
