#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class Transform;
class MiniMapMarker;

// A marker as the mini-map should draw it: where it is relative to the map's centre, in map metres
// (x to the right of the map, y up the map), and how.
struct MiniMapBlip {
    const MiniMapMarker* marker = nullptr;
    glm::vec2 offset{0.0f};
    float heading = 0.0f; // degrees, clockwise from up the map
    bool clamped = false; // out of range, pinned to the map's edge
};

// The mini-map of a world: the player's transform, what the map is centred on, and the markers that
// are shown. It holds data only; the UI draws it.
class MiniMapSystem : public System {
  public:
    // The player position setting. A null transform, or one that is destroyed, shows no player.
    // Guidance and distances measure from it, wherever the map is centred.
    void SetPlayer(Transform* player);
    Transform* player() const;

    // What the map follows instead of the player while it lives (a ship carrying the player's load);
    // null hands the map back to the player.
    void SetCentre(Transform* centre);
    // The map's centre: the transform set by SetCentre while it lives, else the player.
    Transform* centre() const;

    float range = 120.0f; // metres from the centre to the map's edge (a MiniMap's range over the zoom)
    // A scene may keep the map off screen (a level without one); every scene load shows it again.
    bool visible = true;
    void SceneLoaded() override { visible = true; }
    bool rotateWithPlayer = true; // up the map is the player's heading

    // The shown markers (live and enabled), in the order they were shown.
    const std::vector<MiniMapMarker*>& markers() const { return markers_; }
    // Every shown marker placed on the map around its centre.
    std::vector<MiniMapBlip> Blips() const;
    // The player placed the same way (no marker); none without a player.
    std::optional<MiniMapBlip> PlayerBlip() const;

    // The player's map zoom button ("MapZoom": M, the pad's back button) steps the zoom setting while
    // a map is shown.
    void Update() override;

    void Show(MiniMapMarker& marker);
    void Hide(MiniMapMarker& marker);
    void ComponentGoingAway(Component& component) override;

  private:
    // Where a point of the world lands on the map, and its heading there when it turns.
    MiniMapBlip place(const Transform& at, bool rotates, bool clampToEdge) const;

    Ref<SceneObject> player_;
    Ref<SceneObject> centre_;
    std::vector<MiniMapMarker*> markers_;
};

MiniMapSystem& MiniMapOf(World& world);

// A mark on the mini-map for its object: shown while the component is enabled and its object active.
class MiniMapMarker : public Component {
  public:
    std::string icon = "dot"; // what the UI draws: "dot", "trailer", "bay", "player", ...
    glm::vec4 color{1.0f, 0.8f, 0.1f, 1.0f};
    bool rotates = false;    // turns with its object's heading
    bool clampToEdge = true; // stays on the edge when out of range

    bool shown() const { return isLive(); }

    void OnActivated() override;
    void OnDeactivated() override;
};

// A mini-map view placed in a scene (the UI engineer's canvas reads its settings): range and
// rotation are copied to the world's mini-map while it is live.
class MiniMap : public Component {
  public:
    float range = 120.0f;
    bool rotateWithPlayer = true;
    Ref<SceneObject> player; // optional: a player set here is handed to the world's mini-map

    void OnActivated() override;
    void OnLateUpdate() override;
};

} // namespace engine
