// The classic courses as templates "parkinglevels/Level1" .. "parkinglevels/Level10": a fenced
// asphalt pad in a field, its cones, barriers and parked cars, and the one bay.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/geometry/scenery.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "game/scenes/parking_scene/parking_props.h"

#include <cmath>
#include <string>

namespace {

namespace palette = engine::palette;
using parking_content::ClassicCourse;

constexpr float kFieldSize = 420.0f;

// One material shared by the trees and lamps of the courses.
engine::MaterialPtr sceneryMaterial() {
    static const engine::MaterialPtr m = engine::LitMaterial(glm::vec4(1.0f), "scenery");
    return m;
}

// The mesh is made anew for each prop, and the object's transform, not the vertices, puts it in
// place.
void prop(engine::World& world, engine::SceneObject* parent, const char* name, engine::MeshData mesh,
          glm::vec3 at, float heading = 0.0f) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->AddComponent<engine::MeshRenderer>()->Set(engine::MakeMesh(std::move(mesh), name), sceneryMaterial());
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(parking_props::Heading(heading));
}

// Trees in a loose ring round the pad, lamps at its corners: the field around the course.
void surroundings(engine::World& world, engine::SceneObject* level, glm::vec2 pad, int index) {
    engine::SceneObject* holder = world.CreateObject("Surroundings", level);
    const glm::vec2 half = pad * 0.5f;
    // Seeded from the course index alone, so a course gets the same ring of trees at each load
    // while the courses differ from one another.
    std::uint32_t seed = 977u * std::uint32_t(index + 1);
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 46; ++i) {
        // Trees are 6.283 / 46 = 0.137 radians apart and the jitter stays within 0.1, so they keep
        // their order round the pad.
        const float angle = float(i) / 46.0f * 6.2831853f + random() * 0.1f;
        // The factor runs from 1.12 to 1.72. With a pad 40 m wide, half.x + 8 is 28, so a tree on
        // the x axis stands 31.4 to 48.2 m from the centre.
        const float reach = 1.0f + 0.12f + random() * 0.6f;
        const glm::vec2 at{std::sin(angle) * (half.x + 8.0f) * reach,
                           std::cos(angle) * (half.y + 8.0f) * reach};
        const auto kind =
            random() < 0.45f ? engine::scenery::TreeKind::pine : engine::scenery::TreeKind::round;
        prop(world, holder, "Tree", engine::scenery::Tree(kind, 5.0f + random() * 4.0f, seed),
             parking_props::Ground(at));
    }
    // Lamps stand 1.5 m outside the pad on both axes. The negated corner turns their heading to
    // the centre: corner (1, 1) gives atan2(-1, -1), or -135 degrees.
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        prop(world, holder, "Lamp", engine::scenery::StreetLamp(7.0f),
             parking_props::Ground(corner * (half + 1.5f)), glm::degrees(std::atan2(-corner.x, -corner.y)));
}

engine::SceneObject* buildCourse(engine::World& world, int index) {
    // Content is read here, when a template is built, and not at registration, which runs during
    // static initialisation.
    const auto& courses = parking_content::Current().classic;
    // An index past the content's courses yields null. The cast also turns a negative index into a
    // huge one, which meets the same test.
    if (std::size_t(index) >= courses.size()) return nullptr;
    const ClassicCourse& course = courses[std::size_t(index)];
    engine::SceneObject* level = world.CreateObject("Level" + std::to_string(index + 1));
    // Lowered by 3 cm to keep the field out of the pad's plane.
    parking_props::Ground(world, level, "Field", {kFieldSize, kFieldSize}, palette::kGrass, glm::vec2(0.0f),
                          -0.03f);
    parking_props::Ground(world, level, "Pad", course.pad, palette::kAsphalt);
    parking_props::Perimeter(world, level, course.pad);
    engine::SceneObject* hurdles = world.CreateObject("Hurdles", level);
    parking_props::AllHurdles(world, hurdles, course.hurdles);
    parking_props::Bay(world, level, "Bay", course.bay);
    surroundings(world, level, course.pad, index);
    return level;
}

// The constant exists for its initialiser, which enters the templates in the catalog as the
// program's statics are set up. The builder captures i by value, because it may run long after the
// loop has ended.
const bool registered = [] {
    for (int i = 0; i < parking_content::kLevelsPerSet; ++i)
        engine::TemplateCatalog::Register("parkinglevels/Level" + std::to_string(i + 1),
                                          [i](engine::World& world) { return buildCourse(world, i); });
    return true;
}();

} // namespace
