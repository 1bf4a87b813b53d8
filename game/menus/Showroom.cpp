/*
 * Spins the turntable, and switches other objects on or off as the garage's own components are
 * activated and deactivated. ShowroomLink saves what it changes on activation and writes it back
 * on deactivation.
 */
#include "game/menus/Showroom.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/gestures.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/TouchGuard.h"

void Turntable::OnUpdate() {
    // The twist is added in degrees, not per second: a 0.5 s frame at 24 degrees per second with a
    // twist of 3 turns 15.
    const float twist = TouchStartedOverUi(world()) ? 0.0f : engine::Gestures::TwistDegrees();
    transform().Rotate({0, 1, 0}, degreesPerSecond * world().time().unscaledDeltaTime + twist);
}

void ShowroomLink::OnActivated() {
    if (showroom) showroom->SetActive(true);
    faded_.clear();
    engine::SceneObject* parent = sceneObject().parent();
    if (!parent) return;
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &sceneObject() || !sibling->activeSelf()) continue;
        auto* group = sibling->GetComponent<engine::CanvasGroup>();
        if (!group) group = sibling->AddComponent<engine::CanvasGroup>();
        // Saved before the zeroes go in; a group added just now is recorded with its initial
        // values.
        faded_.push_back({group, group->alpha, group->interactable, group->blocksRaycasts});
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void ShowroomLink::OnDeactivated() {
    if (sceneObject().isDestroyed()) return; // the scene is going away
    if (showroom) showroom->SetActive(false);
    for (const Faded& f : faded_) {
        // An entry whose group is gone is skipped and the rest are still restored.
        if (!f.group) continue;
        f.group->alpha = f.alpha;
        f.group->interactable = f.interactable;
        f.group->blocksRaycasts = f.blocksRaycasts;
    }
    faded_.clear();
}

void LockedCarGuard::OnActivated() {
    if (selectButton) selectButton->SetActive(false);
}

void LockedCarGuard::OnDeactivated() {
    if (sceneObject().isDestroyed()) return;
    if (selectButton) selectButton->SetActive(true);
}
