/*
 * Turns activation into alpha 1 and deactivation into alpha 0 on the canvas group beside the
 * component; without a group nothing happens.
 */
#include "game/menus/HintVisualManager.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"

void HintVisualManager::show(bool shown) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = shown ? 1.0f : 0.0f;
}

void HintVisualManager::OnActivated() { show(true); }

void HintVisualManager::OnDeactivated() { show(false); }

namespace {
const auto registered = engine::Reflect<HintVisualManager>("HintVisualManager");
} // namespace
