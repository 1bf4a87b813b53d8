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

std::vector<MiniMapBlip> MiniMapSystem::Blips() const {
    std::vector<MiniMapBlip> out;
    const Transform* p = player();
    const glm::vec3 center = p ? p->position() : glm::vec3(0.0f);
    const glm::vec3 f = p ? p->forward() : glm::vec3(0, 0, 1);
    const float playerYaw = std::atan2(f.x, f.z);
    const float turn = rotateWithPlayer && p ? playerYaw : 0.0f;
    for (const MiniMapMarker* m : markers_) {
        const glm::vec3 d = m->transform().position() - center;
        // World x/z to map x/y, turned so that the player's heading points up the map.
        const float c = std::cos(turn), s = std::sin(turn);
        glm::vec2 offset{d.x * c - d.z * s, d.x * s + d.z * c};
        MiniMapBlip blip{m, offset, 0.0f, false};
        if (m->rotates) {
            const glm::vec3 mf = m->transform().forward();
            blip.heading = glm::degrees(std::atan2(mf.x, mf.z) - turn);
        }
        const float length = glm::length(offset);
        if (length > range) {
            if (!m->clampToEdge) continue;
            blip.offset = offset / length * range;
            blip.clamped = true;
        }
        out.push_back(blip);
    }
    return out;
}

void MiniMapSystem::Update() {
    if (!visible || !player() || !Input::GetButtonDown("MapZoom")) return;
    // Closer, closer still, then wide, and back.
    constexpr float kZooms[] = {1.0f, 1.5f, kMaxMinimapZoom, kMinMinimapZoom};
    Settings::Change([&](PlayerSettings& s) {
        const auto* now = std::find(std::begin(kZooms), std::end(kZooms), s.minimapZoom);
        s.minimapZoom = now == std::end(kZooms) || now + 1 == std::end(kZooms) ? kZooms[0] : *(now + 1);
    });
}

MiniMapSystem& MiniMapOf(World& world) {
    if (auto* s = world.system<MiniMapSystem>()) return *s;
    return world.AddSystem<MiniMapSystem>();
}

void MiniMapMarker::OnActivated() { MiniMapOf(world()).Show(*this); }
void MiniMapMarker::OnDeactivated() { MiniMapOf(world()).Hide(*this); }

void MiniMap::OnActivated() { OnLateUpdate(); }

void MiniMap::OnLateUpdate() {
    MiniMapSystem& map = MiniMapOf(world());
    map.range = range / Settings::current().minimapZoom;
    // The player's setting may keep north up on any map that would turn.
    map.rotateWithPlayer = rotateWithPlayer && Settings::current().minimapMode == MinimapMode::headingUp;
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
