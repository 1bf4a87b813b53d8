/*
 * Works out where markers appear on a minimap around a centre object. Markers register themselves
 * with the world's MiniMapSystem while active, and the MiniMap component copies its range,
 * rotation and player into that system on every late update. Blips and PlayerBlip then compute
 * positions on request through place. The zoom button changes the player's setting, which reaches
 * the map through MiniMap's next update.
 */
#include "engine/minimap/minimap.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/settings/settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MiniMapSystem::SetPlayer(Transform* player) { player_ = player ? &player->sceneObject() : nullptr; }

Transform* MiniMapSystem::player() const {
    SceneObject* o = player_.get();
    return o ? &o->transform() : nullptr;
}

void MiniMapSystem::Show(MiniMapMarker& marker) {
    if (std::find(markers_.begin(), markers_.end(), &marker) == markers_.end()) markers_.push_back(&marker);
}

void MiniMapSystem::Hide(MiniMapMarker& marker) { std::erase(markers_, &marker); }

void MiniMapSystem::ComponentGoingAway(Component& component) {
    std::erase(markers_, static_cast<MiniMapMarker*>(dynamic_cast<MiniMapMarker*>(&component)));
}

void MiniMapSystem::SetCentre(Transform* centre) { centre_ = centre ? &centre->sceneObject() : nullptr; }

// Falls back to the player when no centre is set or its object can no longer be reached.
Transform* MiniMapSystem::centre() const {
    if (SceneObject* o = centre_.get()) return &o->transform();
    return player();
}

// Offsets stay in world units and ignore height. Without a centre the map is laid around the world
// origin with +z up.
MiniMapBlip MiniMapSystem::place(const Transform& at, bool rotates, bool clampToEdge) const {
    const Transform* c = centre();
    const glm::vec3 middle = c ? c->position() : glm::vec3(0.0f);
    const glm::vec3 f = c ? c->forward() : glm::vec3(0, 0, 1);
    // The angle of the centre's heading, measured from +z towards +x.
    const float turn = rotateWithPlayer && c ? std::atan2(f.x, f.z) : 0.0f;
    const glm::vec3 d = at.position() - middle;
    // World x/z to map x/y, turned so that the centre's heading points up the map.
    const float cs = std::cos(turn), sn = std::sin(turn);
    // With the centre facing +x, turn is 90 degrees, so cos is 0 and sin is 1. A marker 10 units
    // ahead has d.x = 10 and d.z = 0 and lands at (0, 10), straight up the map.
    MiniMapBlip blip{nullptr, {d.x * cs - d.z * sn, d.x * sn + d.z * cs}, 0.0f, false};
    if (rotates) {
        const glm::vec3 af = at.forward();
        // A difference of two angles that is not wrapped, so it can lie outside -180 to 180.
        blip.heading = glm::degrees(std::atan2(af.x, af.z) - turn);
    }
    const float length = glm::length(blip.offset);
    if (clampToEdge && length > range) {
        // Keeps the direction and shortens the distance: (30, 40) has length 50 and becomes (15,
        // 20) at a range of 25.
        blip.offset = blip.offset / length * range;
        blip.clamped = true;
    }
    return blip;
}

std::vector<MiniMapBlip> MiniMapSystem::Blips() const {
    std::vector<MiniMapBlip> out;
    for (const MiniMapMarker* m : markers_) {
        MiniMapBlip blip = place(m->transform(), m->rotates, m->clampToEdge);
        if (!m->clampToEdge && glm::length(blip.offset) > range) continue; // out of range, not pinned
        // A raw pointer to the marker, so a blip should not be kept beyond the marker's life.
        blip.marker = m;
        out.push_back(blip);
    }
    return out;
}

std::optional<MiniMapBlip> MiniMapSystem::PlayerBlip() const {
    const Transform* p = player();
    if (!p) return std::nullopt;
    // The marker stays null. The offset is zero while the player is the centre; with another
    // centre set, the player is pinned to the edge when out of range.
    return place(*p, true, true);
}

void MiniMapSystem::Update() {
    if (!visible || !centre() || !Input::GetButtonDown("MapZoom")) return;
    Settings::Change([](PlayerSettings& s) { s.minimapZoom = NextMinimapZoom(s.minimapZoom); });
}

MiniMapSystem& MiniMapOf(World& world) {
    if (auto* s = world.system<MiniMapSystem>()) return *s;
    return world.AddSystem<MiniMapSystem>();
}

void MiniMapMarker::OnActivated() { MiniMapOf(world()).Show(*this); }
void MiniMapMarker::OnDeactivated() { MiniMapOf(world()).Hide(*this); }

// Sets up the system at once, so the map does not wait for the first late update to get its range
// and player.
void MiniMap::OnActivated() { OnLateUpdate(); }

void MiniMap::OnLateUpdate() {
    MiniMapSystem& map = MiniMapOf(world());
    // A higher zoom shows less of the world: range 100 at zoom 2 covers 50 units.
    map.range = range / Settings::current().minimapZoom;
    // The player's setting may keep north up on any map that would turn.
    map.rotateWithPlayer = rotateWithPlayer && Settings::current().minimapMode == MinimapMode::headingUp;
    // An empty player reference leaves the player the system already has.
    if (SceneObject* p = player.get()) map.SetPlayer(&p->transform());
}

namespace {
const auto markerType = Reflect<MiniMapMarker>("MiniMapMarker")
                            .Field("icon", &MiniMapMarker::icon)
                            .Field("color", &MiniMapMarker::color)
                            .Field("rotates", &MiniMapMarker::rotates);
const auto mapType = Reflect<MiniMap>("MiniMap")
                         .Field("range", &MiniMap::range)
                         .Field("rotateWithPlayer", &MiniMap::rotateWithPlayer)
                         .Field("player", &MiniMap::player);
} // namespace

} // namespace engine
