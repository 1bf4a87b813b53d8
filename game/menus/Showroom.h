#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class CanvasGroup;
class SceneObject;
} // namespace engine

// The garages' showroom: a turntable far from the level with the display models on it, seen by a
// camera of its own. These components tie it to the garage screen.

// Spins its object about the up axis in real time, so that it turns while the game is paused too; a
// two-finger twist (Ctrl and the wheel on a desktop) turns it further.
class Turntable : public engine::Component {
  public:
    float degreesPerSecond = 24.0f;

    void OnUpdate() override;
};

// Shows the showroom while the garage screen is open, and fades out the screen's siblings (the menu or
// the HUD in front of the showroom) until it closes. They are faded, not switched off, so that the
// controllers among them carry on undisturbed.
class ShowroomLink : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> showroom;

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    struct Faded {
        engine::Ref<engine::CanvasGroup> group;
        float alpha;
        bool interactable, blocksRaycasts;
    };
    std::vector<Faded> faded_;
};

// Sits on the buy button, which shows exactly for cars not owned yet: while it shows, the select
// button is out of reach.
class LockedCarGuard : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> selectButton;

    void OnActivated() override;
    void OnDeactivated() override;
};
