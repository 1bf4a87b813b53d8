/*
 * Builds the signals of a four-way crossing and links them to the traffic's lanes. Two pure
 * functions carry the rules: ApproachOf turns a direction into a number from 0 to 3, and LightIn
 * says what that approach sees in a phase. Build uses them to place the lamps and again in the
 * signal it returns, so lamps and traffic can't disagree as long as both go through these two.
 * Call Build first, then hand its signal to ControlLanes.
 */
#include "game/scenes/kit/junction_lights.h"

#include "engine/core/heading.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/traffic/road_graph.h"
#include "game/scenes/kit/templates/looks.h"
#include "game/world/TrafficLightSystem.h"

#include <cmath>
#include <string>

namespace junction_lights {
namespace {

namespace palette = engine::palette;

struct Pole {
    glm::vec2 at; // on the crossing, from its centre
    float heading;
};

// Each pole faces the traffic coming towards it.
int approachFacing(float heading) {
    // A pole looks against the traffic it serves, hence the minus sign. Heading 180 looks towards
    // -Z, which negated is +Z, so that pole serves approach 0.
    const float h = glm::radians(heading);
    return ApproachOf(-glm::vec3(std::sin(h), 0.0f, std::cos(h)));
}

glm::vec3 lampOffset(engine::SignalLight light, float poleHeight) {
    // Red on top, amber 0.35 below it and green another 0.35 down. The 0.17 is towards the pole's
    // front, so the offset has to be turned by the pole's heading before use.
    const float above = light == engine::SignalLight::red     ? 0.8f
                        : light == engine::SignalLight::amber ? 0.45f
                                                              : 0.1f;
    return {0.0f, poleHeight + above, 0.17f};
}

engine::MaterialPtr lampMaterial(engine::SignalLight light) {
    // Indexed by the enum's value, so the order must stay green, amber, red like the enum's. Made
    // once and shared by the lamps of all crossings.
    static const engine::MaterialPtr materials[] = {looks::Glowing(palette::kGreen),
                                                    looks::Glowing(palette::kOrange),
                                                    looks::Glowing(palette::kTaillight)};
    return materials[int(light)];
}

engine::MeshPtr lampMesh() {
    return looks::Cached("signal/lamp", [] { return engine::shapes::Sphere(0.14f, 8, 4); });
}

// The lamps lit in one phase, one on each pole.
engine::SceneObject* phase(engine::World& world, engine::SceneObject* junction, int index,
                           const Pole (&poles)[4], float poleHeight) {
    engine::SceneObject* o = world.CreateObject("Phase" + std::to_string(index), junction);
    for (int p = 0; p < 4; ++p) {
        // In any phase one pole shows green or amber and the other three red, since the four
        // headings give four different approaches.
        const engine::SignalLight light = LightIn(index, approachFacing(poles[p].heading));
        const glm::quat facing = engine::YawRotation(poles[p].heading);
        const glm::vec3 at =
            glm::vec3(poles[p].at.x, 0.0f, poles[p].at.y) + facing * lampOffset(light, poleHeight);
        looks::AddMesh(world, o, "Lamp" + std::to_string(p), lampMesh(), lampMaterial(light), at);
    }
    return o;
}

} // namespace

int ApproachOf(glm::vec3 d) {
    // The larger axis wins, so a lane needn't run exactly along one. Equal sizes count as Z: (1,
    // 0, 1) gives 0.
    if (std::abs(d.z) >= std::abs(d.x)) return d.z >= 0.0f ? 0 : 2;
    return d.x >= 0.0f ? 1 : 3;
}

engine::SignalLight LightIn(int phase, int approach) {
    // Two phases belong to each approach, the even one green and the odd one amber. In phase 5, 5
    // / 2 is 2, so approach 2 has amber and the rest red.
    if (phase / 2 != approach) return engine::SignalLight::red;
    return phase % 2 == 0 ? engine::SignalLight::green : engine::SignalLight::amber;
}

engine::TrafficSignal* Build(engine::World& world, engine::SceneObject* junction, float corner,
                             float poleHeight, int firstPhase) {
    const Pole poles[4] = {{{corner, -corner}, 180.0f},
                           {{-corner, corner}, 0.0f},
                           {{-corner, -corner}, 270.0f},
                           {{corner, corner}, 90.0f}};
    for (int p = 0; p < 4; ++p)
        looks::AddMesh(
            world, junction, "SignalPole" + std::to_string(p),
            looks::Cached("signalpole", [&] { return engine::scenery::TrafficLightPole(poleHeight); }),
            looks::Painted(), {poles[p].at.x, 0.0f, poles[p].at.y}, engine::YawRotation(poles[p].heading));

    auto* lights = junction->AddComponent<TrafficLightSystem>();
    // The count and the one active phase object must start out equal, because the signal reads the
    // count while the player sees the object. The list is filled in phase order, so an index into
    // it is a phase number.
    lights->count = firstPhase;
    for (int i = 0; i < TrafficLightSystem::kPhases; ++i) {
        engine::SceneObject* o = phase(world, junction, i, poles, poleHeight);
        o->SetActive(i == firstPhase);
        lights->trafficLights.emplace_back(o);
    }
    auto* signal = junction->AddComponent<engine::TrafficSignal>();
    // Reads the count at each call, so the answer follows the phases. Holding a Ref lets it answer
    // green once the system is gone.
    signal->lightsFrom = [system = engine::Ref<TrafficLightSystem>(lights)](int group) {
        return system ? LightIn(system->count, group) : engine::SignalLight::green;
    };
    return signal;
}

void ControlLanes(engine::RoadGraph& graph, int node, engine::TrafficSignal* signal) {
    // Lanes leaving the node are passed over; only arriving ones have to obey the lights.
    const auto& lanes = graph.lanes();
    for (std::size_t lane = 0; lane < lanes.size(); ++lane)
        if (lanes[lane].toNode == node)
            graph.SetSignal(int(lane), signal, ApproachOf(lanes[lane].direction()));
}

} // namespace junction_lights
