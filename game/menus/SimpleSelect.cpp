/*
 * Listens for finger taps while active, casts each tap's ray into the physics world and hands the
 * object hit to select, which moves the highlight. SelectedObject and ownColour_ belong together:
 * the colour is the one to give back to that object.
 */
#include "game/menus/SimpleSelect.h"

#include "engine/core/registry.h"
#include "engine/input/gestures.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"

namespace {

const auto registered = engine::Reflect<SimpleSelect>("SimpleSelect")
                            .Field("LayerMask", &SimpleSelect::LayerMask)
                            .Field("SelectedObject", &SimpleSelect::SelectedObject);

engine::MeshRenderer* rendererOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}

} // namespace

void SimpleSelect::OnActivated() { engine::Gestures::OnFingerTap.Add(this, &SimpleSelect::OnFingerTap); }

void SimpleSelect::OnDeactivated() { engine::Gestures::OnFingerTap.Remove(this, &SimpleSelect::OnFingerTap); }

void SimpleSelect::OnFingerTap(const engine::FingerTap& tap) {
    engine::RaycastHit hit;
    if (!engine::PhysicsOf(world()).Raycast(tap.rayOrigin, tap.rayDirection, hit, engine::kUnlimitedDistance,
                                            LayerMask))
        return;
    select(hit.object());
}

// Colours go on each renderer's own material, so other objects drawn with the same material keep theirs.
void SimpleSelect::select(engine::SceneObject* object) {
    // The old colour goes back before the new one is read. When the same object is tapped twice,
    // ownColour_ is thus read as its real colour again, not as green.
    if (engine::MeshRenderer* previous = rendererOf(SelectedObject.get()))
        previous->material().color = ownColour_;
    SelectedObject = object;
    // An object without a renderer still becomes the selection, just with no highlight.
    if (engine::MeshRenderer* renderer = rendererOf(object)) {
        ownColour_ = renderer->material().color;
        renderer->material().color = kSelectedColour;
    }
}
