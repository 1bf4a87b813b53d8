/*
 * Builds vehicle, rider and kennel meshes by appending coloured primitives to a local mesh builder
 * and returning what it has gathered; nothing is carried over between calls. Where tuning is
 * given, its collision boxes and wheel positions drive most proportions, with small fixed offsets
 * for trim. Trailer variants take two steps: a car carrier's tuning is first copied and reshaped,
 * then the result is drawn by TrailerBody, which finds the load deck again through BedOf. Cars go
 * through ShapeOf, which reduces their tuning to the few measures the shared car body needs.
 */
#include "game/scenes/kit/templates/transport_models.h"

#include "engine/geometry/mesh_builder.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/shapes.h"
#include "game/scenes/kit/templates/looks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace transport_models {
namespace {

namespace palette = engine::palette;
namespace shapes = engine::shapes;
using looks::At;
using looks::Turned;

// The size is the full extent, not the half extent, so callers add half a size to a centre to find
// a face.
void box(engine::MeshBuilder& b, glm::vec3 size, glm::vec3 centre, glm::vec4 colour) {
    b.Append(shapes::Box(size, colour), At(centre));
}

void cylinderAlongZ(engine::MeshBuilder& b, float radius, float length, glm::vec3 centre, glm::vec4 colour) {
    // Cylinders stand on Y from y = -h/2 .. h/2 about their centre; turned to lie along Z.
    b.Append(shapes::Cylinder(radius, length, 10, colour), Turned(centre, {90.0f, 0.0f, 0.0f}));
}

// Scales the colour channels and leaves alpha alone, so a translucent paint keeps its opacity.
glm::vec4 darker(glm::vec4 c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Wheels with negative x get half a turn so that the same face points outwards on both sides. A
// wheel on the centre line, x = 0, is left unturned.
void wheelsOf(engine::MeshBuilder& b, const std::vector<engine::WheelTuning>& wheels) {
    for (const auto& w : wheels)
        b.Append(shapes::Wheel(w.radius, w.width), At(w.position, w.position.x < 0 ? 180.0f : 0.0f));
}

} // namespace

// Derives the options from the index by simple arithmetic, so the trucks differ without a table.
// Index 5 gives charcoal paint, charcoal trim (5 % 3 is 2), a sleeper (odd), a fairing and stacks,
// but no visor.
TruckStyle TruckStyleOf(int truckIndex) {
    static const std::array<glm::vec4, 9> paints = {palette::kRed,    palette::kBlue,     palette::kYellow,
                                                    palette::kGreen,  palette::kOffWhite, palette::kCharcoal,
                                                    palette::kOrange, palette::kTeal,     palette::kPurple};
    TruckStyle s;
    // Out-of-range indices take the nearest end, -1 becoming 0 and 12 becoming 8, which keeps the
    // lookup inside the nine paints.
    const int i = std::clamp(truckIndex, 0, 8);
    s.paint = paints[std::size_t(i)];
    s.trim = i % 3 == 2 ? palette::kCharcoal : palette::kChrome;
    s.sleeper = i % 2 == 1 || i >= 6;
    s.fairing = i >= 3;
    s.stacks = i != 4;
    s.visor = i % 3 == 0;
    return s;
}

// Reads the body boxes by position, so their order in the tuning matters. Each missing one is
// replaced separately by a default, and a tuning with only a chassis still draws a whole truck.
engine::MeshData TruckBody(const engine::VehicleTuning& t, const TruckStyle& s) {
    engine::MeshBuilder b;
    // The collision boxes are chassis, cab and bonnet; the drawing follows them.
    const engine::BoxTuning chassis =
        t.body.size() > 0 ? t.body[0] : engine::BoxTuning{{2.4f, 0.8f, 7.2f}, {0, 1.05f, 0}};
    const engine::BoxTuning cab =
        t.body.size() > 1 ? t.body[1] : engine::BoxTuning{{2.5f, 2.1f, 2.4f}, {0, 2.5f, 1.9f}};
    const engine::BoxTuning bonnet =
        t.body.size() > 2 ? t.body[2] : engine::BoxTuning{{2.2f, 0.9f, 1.2f}, {0, 1.85f, 3.3f}};
    box(b, {chassis.size.x * 0.85f, 0.35f, chassis.size.z}, chassis.center - glm::vec3(0, 0.15f, 0),
        palette::kCharcoal);
    // Placed at the hitch's z so that the drawn plate sits where a trailer couples.
    box(b, {chassis.size.x, 0.25f, 1.2f}, {0, chassis.center.y + 0.3f, t.hitch.z},
        palette::kRubber); // fifth wheel
    box(b, cab.size, cab.center, s.paint);
    // These two faces anchor the glass, visor, fairing and stacks. For the default cab they are z
    // = 1.9 + 1.2 = 3.1 and y = 2.5 + 1.05 = 3.55.
    const float cabFront = cab.center.z + cab.size.z * 0.5f;
    const float cabTop = cab.center.y + cab.size.y * 0.5f;
    // Pushed 0.01 past the cab's face, the pane stands slightly proud; flush faces would flicker
    // against each other.
    box(b, {cab.size.x * 0.92f, cab.size.y * 0.38f, 0.06f},
        {0, cab.center.y + cab.size.y * 0.18f, cabFront + 0.01f}, palette::kGlass);
    for (float side : {-1.0f, 1.0f})
        box(b, {0.06f, cab.size.y * 0.32f, cab.size.z * 0.45f},
            {side * (cab.size.x * 0.5f + 0.01f), cab.center.y + cab.size.y * 0.18f,
             cab.center.z + cab.size.z * 0.18f},
            palette::kGlass);
    box(b, bonnet.size, bonnet.center, darker(s.paint, 0.9f));
    // The front end of the bonnet; grille, bumper and headlights are all set from it, so they
    // follow a longer bonnet.
    const float nose = bonnet.center.z + bonnet.size.z * 0.5f;
    box(b, {bonnet.size.x * 0.7f, bonnet.size.y * 0.75f, 0.08f}, {0, bonnet.center.y, nose + 0.02f},
        s.trim);                                                                  // grille
    box(b, {chassis.size.x + 0.1f, 0.32f, 0.3f}, {0, 0.8f, nose + 0.1f}, s.trim); // bumper
    for (float side : {-1.0f, 1.0f}) {
        box(b, {0.35f, 0.22f, 0.06f}, {side * 0.85f, bonnet.center.y - 0.15f, nose + 0.05f},
            palette::kHeadlight);
        box(b, {0.3f, 0.2f, 0.06f}, {side * 0.95f, 1.0f, chassis.center.z - chassis.size.z * 0.5f - 0.02f},
            palette::kTaillight);
        cylinderAlongZ(b, 0.28f, 1.2f, {side * (chassis.size.x * 0.5f), 0.85f, cab.center.z - 0.2f},
                       s.trim); // tanks
        // A stack is 2 m tall and centred 0.4 below the roof line, so it rises 0.6 above the cab.
        if (s.stacks)
            b.Append(shapes::Cylinder(0.09f, 2.0f, 8, s.trim),
                     At({side * (cab.size.x * 0.5f + 0.1f), cabTop - 0.4f,
                         cab.center.z - cab.size.z * 0.5f + 0.1f}));
    }
    // The box is 1 m deep and touches the cab's back wall. Being 0.8 of the cab's height and
    // lowered by a tenth of it, it has its floor level with the cab's floor.
    if (s.sleeper)
        box(b, {cab.size.x * 0.96f, cab.size.y * 0.8f, 1.0f},
            {0, cab.center.y - cab.size.y * 0.1f, cab.center.z - cab.size.z * 0.5f - 0.5f}, darker(s.paint));
    // Half of 0.55 is 0.275, so a lift of 0.27 sinks the fairing 5 mm into the roof and leaves no
    // slit.
    if (s.fairing)
        box(b, {cab.size.x * 0.9f, 0.55f, cab.size.z * 0.7f}, {0, cabTop + 0.27f, cab.center.z - 0.2f},
            darker(s.paint, 0.8f));
    if (s.visor) box(b, {cab.size.x, 0.08f, 0.4f}, {0, cabTop - 0.05f, cabFront + 0.2f}, palette::kCharcoal);
    return b.Take();
}

// Compares footprints, width times length, among boxes thinner than 0.6. On a tie the earlier box
// wins, and if none qualifies the default deck, z from -12.15 to 0.35, is returned.
engine::BoxTuning BedOf(const engine::TrailerTuning& t) {
    engine::BoxTuning bed{{2.5f, 0.4f, 12.5f}, {0, 0.1f, -5.9f}};
    float best = 0.0f;
    for (const auto& b : t.body)
        if (b.size.y < 0.6f && b.size.x * b.size.z > best) {
            best = b.size.x * b.size.z;
            bed = b;
        }
    return bed;
}

// Works on a copy; the carrier passed in is unchanged. Growth is all at the rear, so the front end
// and the coupling stay where they were.
engine::TrailerTuning LimoCarrierOf(const engine::TrailerTuning& carCarrier) {
    engine::TrailerTuning t = carCarrier;
    t.name = "LimoCarrier";
    // Measured on the original before the loop changes any box, since every comparison below is
    // against the old rear edge.
    const engine::BoxTuning bed = BedOf(carCarrier);
    const float bedRear = bed.center.z - bed.size.z * 0.5f;
    for (engine::BoxTuning& b : t.body) {
        const float rear = b.center.z - b.size.z * 0.5f;
        // Adding the full extra to the length and moving the centre back by half keeps the front
        // face still: a 12.5 deck centred at -5.9 becomes 15.5 at -7.4, and its front remains at
        // 0.35.
        if (std::abs(rear - bedRear) < 0.05f) { // the deck and its side walls grow backwards
            b.size.z += kLimoDeckExtra;
            b.center.z -= kLimoDeckExtra * 0.5f;
        } else if (rear < bedRear + 3.0f) { // the rear axle frame moves back with the deck's end
            b.center.z -= kLimoDeckExtra;
        }
    }
    // Wheels move by the whole extra, like the axle frame, while the centre of mass moves by half,
    // like the deck's centre.
    for (engine::WheelTuning& w : t.wheels)
        w.position.z -= kLimoDeckExtra;
    t.centerOfMass.z -= kLimoDeckExtra * 0.5f;
    t.mass += 600.0f;
    t.lifter = false;
    t.doubleDeckerLifter = false;
    // Keeps only the first deck, which drops any upper one; with no decks at all a default one is
    // used.
    engine::DeckTuning deck = t.decks.empty() ? engine::DeckTuning{} : t.decks.front();
    const float bedFront = bed.center.z + bed.size.z * 0.5f;
    // The usable length leaves out the stretch of bed ahead of the deck's front. With a 12.5 bed
    // ending at 0.35 and a deck front at -0.15 it is 15.5 - 0.5 = 15, or 7.5 for each slot.
    const float deckLength = bed.size.z + kLimoDeckExtra - (bedFront - deck.front);
    deck.slots = 2;
    deck.slotLength = deckLength * 0.5f;
    t.decks = {deck};
    return t;
}

// Shortens the lower deck at its rear and brings the wheels forward on a copy of the tuning. The
// list of decks is kept as it is, because the lifter's platform still counts as part of the deck.
engine::TrailerTuning DoubleDeckerOf(const engine::TrailerTuning& carCarrier) {
    engine::TrailerTuning t = carCarrier;
    t.name = "DoubleDecker";
    const engine::BoxTuning bed = BedOf(carCarrier);
    const float bedRear = bed.center.z - bed.size.z * 0.5f;
    for (engine::BoxTuning& b : t.body) {
        const float rear = b.center.z - b.size.z * 0.5f;
        // Exact comparison works because the bed is a copy of one of these boxes. A 12.5 bed
        // centred at -5.9 becomes 8.5 at -3.9: its front stays at 0.35 and its rear comes forward
        // by 4.
        if (b.center == bed.center && b.size == bed.size) {
            b.size.z -= kLifterLength;
            // Side walls that end level with the old bed match neither branch and keep their full
            // length, so they still flank the lifter.
            b.center.z += kLifterLength * 0.5f;
        } else if (std::abs(rear - bedRear) > 0.05f && rear < bedRear + 3.0f) {
            b.center.z += kLifterLength; // the axles move forward: nothing stands under the lifter
        }
    }
    for (engine::WheelTuning& w : t.wheels)
        w.position.z += kLifterLength;
    t.centerOfMass.z += kLifterLength * 0.5f;
    return t;
}

namespace {

// A thin wall is drawn as an open frame of posts and rails, so that what it holds shows.
void lattice(engine::MeshBuilder& b, const engine::BoxTuning& wall, glm::vec4 paint) {
    const float top = wall.center.y + wall.size.y * 0.5f;
    const float bottom = wall.center.y - wall.size.y * 0.5f;
    const float length = wall.size.z;
    // Posts stand at most about 2.4 apart: a 10 m wall gets 4 + 1 = 5, spaced 2.5. The minimum of
    // two also keeps the division by posts - 1 below from being by zero.
    const int posts = std::max(2, int(length / 2.4f) + 1);
    for (int i = 0; i < posts; ++i)
        box(b, {wall.size.x, wall.size.y, 0.14f},
            {wall.center.x, wall.center.y,
             wall.center.z - length * 0.5f + length * float(i) / float(posts - 1)},
            paint);
    box(b, {wall.size.x, 0.14f, length}, {wall.center.x, top - 0.07f, wall.center.z}, paint);
    // The lower rail is fixed 1 m above the wall's foot, so this suits only walls taller than
    // that; the test in TrailerBody admits no others.
    box(b, {wall.size.x, 0.14f, length}, {wall.center.x, bottom + 1.0f, wall.center.z}, paint);
}

} // namespace

// Draws the collision boxes first, then the legs and lights, then the load or upper decks that
// belong to the look. The look must match the tuning: a double-decker is expected to have been
// shortened already.
engine::MeshData TrailerBody(const engine::TrailerTuning& t, TrailerLook look, glm::vec4 paint) {
    engine::MeshBuilder b;
    const bool carrier = look == TrailerLook::carCarrier || look == TrailerLook::doubleDecker ||
                         look == TrailerLook::limoCarrier;
    const engine::BoxTuning bed = BedOf(t);
    // Every collision box is drawn, so that what is seen is what collides.
    for (const auto& part : t.body) {
        // The order of the tests matters. Thin walls must be caught before the height tests, and a
        // container's tall box before the general one, which would draw it charcoal.
        if (part.size.x < 0.3f && part.size.y > 1.0f)
            lattice(b, part, paint);
        else if (part.size.y > 1.5f && look == TrailerLook::container)
            box(b, part.size, part.center, paint);
        else if (part.size.y > 0.8f)
            box(b, part.size, part.center, palette::kCharcoal); // axle and bulkhead frames
        else
            box(b, part.size, part.center, carrier ? palette::kCharcoal : paint);
    }
    // Loads and rails are stacked from this height.
    const float bedTop = bed.center.y + bed.size.y * 0.5f;
    const float front = bed.center.z + bed.size.z * 0.5f;
    // The double-decker's lifter platform is the last section of its deck: the trailer ends behind it.
    const float rear =
        bed.center.z - bed.size.z * 0.5f - (look == TrailerLook::doubleDecker ? kLifterLength : 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        // Each leg's top is 0.2 below the bed's centre, which meets the underside of a bed 0.4
        // thick.
        box(b, {0.18f, 1.1f, 0.18f}, {side * 0.9f, bed.center.y - 0.75f, front - 2.0f},
            palette::kCharcoal); // legs
        box(b, {0.35f, 0.18f, 0.06f}, {side * 1.0f, bed.center.y - 0.1f, rear - 0.03f}, palette::kTaillight);
    }
    switch (look) {
    case TrailerLook::flatbed:
        for (float side : {-1.0f, 1.0f})
            box(b, {0.1f, 0.15f, bed.size.z}, {side * 1.2f, bedTop + 0.07f, bed.center.z}, palette::kYellow);
        break;
    case TrailerLook::ironLoad:
        // Four bars lie at x = -0.75, -0.25, 0.25 and 0.75, and three more rest over the gaps
        // between them. The upper row starts 5 mm below the top of the lower one, so no light
        // shows between.
        for (int i = 0; i < 4; ++i)
            box(b, {0.45f, 0.45f, 7.5f}, {-0.75f + 0.5f * float(i), bedTop + 0.23f, bed.center.z},
                palette::kChrome);
        for (int i = 0; i < 3; ++i)
            box(b, {0.4f, 0.4f, 7.5f}, {-0.5f + 0.5f * float(i), bedTop + 0.65f, bed.center.z},
                darker(palette::kChrome, 0.8f));
        break;
    case TrailerLook::container:
        // Ribs go on the same boxes that were painted as containers, those taller than 1.5. Twelve
        // at a pitch of 0.9 span 9.9 m, starting a twentieth of the length in from the rear; on an
        // 11 m box that is symmetric.
        for (const auto& part : t.body)
            if (part.size.y > 1.5f)
                for (int i = 0; i < 12; ++i)
                    for (float side : {-1.0f, 1.0f})
                        box(b, {0.04f, part.size.y * 0.9f, 0.25f},
                            {side * (part.size.x * 0.5f + 0.02f), part.center.y,
                             part.center.z - part.size.z * 0.45f + 0.9f * float(i)},
                            darker(paint, 0.8f));
        break;
    case TrailerLook::carCarrier:
    case TrailerLook::doubleDecker:
    case TrailerLook::limoCarrier:
        // Decks at 0.5 or lower are skipped because the bed's own box already shows them. A deck
        // runs backwards from its front edge, so its centre lies half its length behind: two slots
        // of 5 put it 5 m back.
        for (const engine::DeckTuning& deck : t.decks)
            if (deck.height > 0.5f)
                box(b, {2.3f, 0.1f, float(deck.slots) * deck.slotLength},
                    {0, deck.height - 0.06f, deck.front - float(deck.slots) * deck.slotLength * 0.5f},
                    darker(paint, 0.6f));
        break;
    }
    return b.Take();
}

engine::MeshData LifterPlate(glm::vec4 paint) {
    engine::MeshBuilder b;
    box(b, {2.3f, 0.15f, 3.0f}, {0, 0, 0}, paint);
    for (int i = 0; i < 5; ++i)
        box(b, {2.3f, 0.03f, 0.12f}, {0, 0.085f, -1.2f + 0.6f * float(i)}, palette::kYellow);
    return b.Take();
}

// Takes the first body box as the lower body and the second as the cabin; whatever is absent
// leaves the shape's own default. Clearance is the underside of the first box: a centre at 0.8 and
// a height of 0.9 give 0.35.
engine::vehicles::CarShape ShapeOf(const engine::VehicleTuning& t, glm::vec4 paint) {
    engine::vehicles::CarShape s;
    s.paint = paint;
    if (!t.body.empty()) {
        s.length = t.body[0].size.z;
        s.width = t.body[0].size.x;
        s.bodyHeight = t.body[0].size.y;
        s.clearance = t.body[0].center.y - t.body[0].size.y * 0.5f;
    }
    if (t.body.size() > 1) {
        s.cabinHeight = t.body[1].size.y;
        s.cabinLength = t.body[1].size.z;
        s.cabinShift = t.body[1].center.z;
    }
    if (!t.wheels.empty()) s.wheelRadius = t.wheels[0].radius;
    return s;
}

// Passing false for the wheels leaves them out of the mesh, for callers that draw them as separate
// objects.
engine::MeshData CarLook(const engine::VehicleTuning& t, glm::vec4 paint, bool withWheels, bool petVan) {
    engine::MeshBuilder b;
    const engine::vehicles::CarShape shape = ShapeOf(t, paint);
    b.Append(engine::vehicles::CarBody(shape), glm::mat4(1.0f));
    if (petVan) {
        // The pet taxi: a white band and a roof box with air holes.
        const float top = shape.clearance + shape.bodyHeight;
        for (float side : {-1.0f, 1.0f})
            box(b, {0.03f, 0.18f, shape.length * 0.8f}, {side * (shape.width * 0.5f + 0.01f), top - 0.25f, 0},
                palette::kOffWhite);
        const float roof = top + shape.cabinHeight;
        box(b, {shape.width * 0.7f, 0.35f, shape.cabinLength * 0.8f}, {0, roof + 0.17f, shape.cabinShift},
            palette::kOffWhite);
        // The holes sit at 0.35 of the width, exactly the side faces of the roof box, which is 0.7
        // wide in proportion; their 0.02 thickness makes them stand out by 0.01.
        for (int i = 0; i < 3; ++i)
            for (float side : {-1.0f, 1.0f})
                box(b, {0.02f, 0.1f, 0.1f},
                    {side * shape.width * 0.35f, roof + 0.2f, shape.cabinShift - 0.4f + 0.4f * float(i)},
                    palette::kCharcoal);
    }
    if (withWheels) wheelsOf(b, t.wheels);
    return b.Take();
}

// Only the wheels come from the tuning; the body is a fixed model in the given paint.
engine::MeshData BikeLook(const engine::VehicleTuning& t, glm::vec4 paint, bool withWheels) {
    engine::MeshBuilder b;
    b.Append(engine::vehicles::MotorbikeBody(paint), glm::mat4(1.0f));
    if (withWheels) wheelsOf(b, t.wheels);
    return b.Take();
}

// A rigid seated figure at fixed coordinates, so it does not adapt to a bike's size.
engine::MeshData Rider(glm::vec4 jacket) {
    engine::MeshBuilder b;
    box(b, {0.42f, 0.6f, 0.28f}, {0, 1.25f, -0.15f}, jacket);                         // body, leaning forward
    b.Append(shapes::Sphere(0.16f, 8, 5, palette::kCharcoal), At({0, 1.7f, -0.05f})); // helmet
    for (float side : {-1.0f, 1.0f}) {
        box(b, {0.14f, 0.14f, 0.6f}, {side * 0.22f, 1.3f, 0.2f}, jacket);           // arms to the bars
        box(b, {0.16f, 0.16f, 0.55f}, {side * 0.17f, 0.9f, 0.05f}, palette::kNavy); // thighs
        box(b, {0.14f, 0.45f, 0.16f}, {side * 0.2f, 0.6f, 0.3f}, palette::kNavy);   // shins
    }
    return b.Take();
}

// The front, at +Z, has bars instead of a wall so that the dog can be seen.
engine::MeshData Kennel(glm::vec4 paint) {
    engine::MeshBuilder b;
    box(b, {1.2f, 0.08f, 1.4f}, {0, 0.04f, 0}, darker(paint));
    for (float side : {-1.0f, 1.0f})
        box(b, {0.06f, 1.0f, 1.4f}, {side * 0.57f, 0.55f, 0}, paint);
    box(b, {1.2f, 1.0f, 0.06f}, {0, 0.55f, -0.67f}, paint);
    box(b, {1.26f, 0.1f, 1.5f}, {0, 1.08f, 0}, darker(paint, 0.8f));
    for (int i = 0; i < 5; ++i)
        box(b, {0.03f, 0.9f, 0.03f}, {-0.4f + 0.2f * float(i), 0.55f, 0.69f}, palette::kChrome); // bars
    // The dog inside.
    box(b, {0.35f, 0.32f, 0.7f}, {0, 0.35f, -0.1f}, palette::kBark);
    box(b, {0.26f, 0.26f, 0.3f}, {0, 0.6f, 0.3f}, palette::kBark);
    for (float side : {-1.0f, 1.0f})
        box(b, {0.06f, 0.14f, 0.08f}, {side * 0.1f, 0.78f, 0.28f}, darker(palette::kBark, 0.6f));
    return b.Take();
}

engine::MeshData HelicopterLook(glm::vec4 paint) {
    engine::MeshBuilder b;
    b.Append(engine::vehicles::HelicopterBody(paint), glm::mat4(1.0f));
    return b.Take();
}

// Vehicles longer than 8 or taller than 2 become a plain box with glass; the rest use the shared
// car body. Both ways fill the tuning's width, height and length.
engine::MeshData TrafficCarLook(const engine::TrafficCarTuning& t, glm::vec4 paint) {
    engine::MeshBuilder b;
    const bool bus = t.size.z > 8.0f;
    const bool tall = t.size.y > 2.0f;
    if (bus || tall) {
        // The body starts 0.35 above the road and takes up the remaining height: a bus 3 m tall
        // gets a box of 2.65 centred at 1.675.
        const float base = 0.35f;
        box(b, {t.size.x, t.size.y - base, t.size.z}, {0, base + (t.size.y - base) * 0.5f, 0}, paint);
        for (float side : {-1.0f, 1.0f})
            box(b, {0.04f, (t.size.y - base) * 0.35f, t.size.z * 0.85f},
                {side * (t.size.x * 0.5f + 0.01f), base + (t.size.y - base) * 0.68f, 0}, palette::kGlass);
        box(b, {t.size.x * 0.9f, (t.size.y - base) * 0.4f, 0.04f},
            {0, base + (t.size.y - base) * 0.65f, t.size.z * 0.5f + 0.01f}, palette::kGlass);
        const float axle = t.size.z * 0.35f;
        // A radius of 0.45 at the same height touches the ground, and the inset of 0.15, half the
        // wheel's width, sets its outer face flush with the side.
        for (float z : {axle, -axle})
            for (float side : {-1.0f, 1.0f})
                b.Append(shapes::Wheel(0.45f, 0.3f),
                         At({side * (t.size.x * 0.5f - 0.15f), 0.45f, z}, side < 0 ? 180.0f : 0.0f));
        return b.Take();
    }
    // Height is tested before length, so a short vehicle over 1.7 tall is still a pickup. The
    // sizes are overwritten below; the preset supplies whatever is not set there.
    engine::vehicles::CarShape s = t.size.y > 1.7f   ? engine::vehicles::Pickup(paint)
                                   : t.size.z < 4.2f ? engine::vehicles::Hatchback(paint)
                                                     : engine::vehicles::SportsCar(paint);
    s.length = t.size.z;
    s.width = t.size.x;
    s.clearance = 0.25f;
    s.bodyHeight = t.size.y * 0.45f;
    // The cabin takes what is left so that the total equals the tuned height: 1.5 splits into
    // 0.25, 0.675 and 0.575.
    s.cabinHeight = t.size.y - s.clearance - s.bodyHeight;
    s.cabinLength = t.size.z * 0.45f;
    b.Append(engine::vehicles::CarBody(s), glm::mat4(1.0f));
    glm::vec3 wheels[4];
    // Must follow the size changes above, since the positions are worked out from the finished
    // shape.
    engine::vehicles::CarWheelPositions(s, wheels);
    for (glm::vec3 w : wheels)
        b.Append(shapes::Wheel(s.wheelRadius, 0.22f), At(w, w.x < 0 ? 180.0f : 0.0f));
    return b.Take();
}

} // namespace transport_models
