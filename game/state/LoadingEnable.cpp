/*
 * Brings up the loading overlay when the owning object is activated, unless the one-shot skip flag
 * in MenuChoices is set.
 */
#include "game/state/LoadingEnable.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/state/MenuChoices.h"

void LoadingEnable::OnActivated() {
    engine::SceneObject* overlay = Loading.get();
    // An overlay that is already active is left alone, including its alpha.
    if (overlay && !overlay->activeSelf() && !MenuChoices::isLoad) {
        overlay->SetActive(true);
        if (engine::CanvasGroup* group = loadingG.get()) group->alpha = 1.0f;
    }
    // Cleared outside the condition, so a skip request is spent even when no overlay is set.
    MenuChoices::isLoad = false;
}

namespace {
const auto registered = engine::Reflect<LoadingEnable>("LoadingEnable")
                            .Field("Loading", &LoadingEnable::Loading)
                            .Field("loadingG", &LoadingEnable::loadingG);
} // namespace
