/*
 * Polls the two bindings each frame and presses the matching HUD button, so a key runs the same
 * handlers as the button; an unset button is skipped.
 */
#include "game/transport/HudShortcuts.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "game/transport/shortcut_keys.h"

namespace {
void pressOn(const char* key, const engine::Ref<engine::Button>& button) {
    if (button && shortcut_keys::PressedThisFrame(key)) button->Press();
}
} // namespace

void HudShortcuts::OnUpdate() {
    pressOn("Detach", detach);
    pressOn("Reset", reset);
}

namespace {
const auto registered = engine::Reflect<HudShortcuts>("HudShortcuts")
                            .Field("detach", &HudShortcuts::detach)
                            .Field("reset", &HudShortcuts::reset);
} // namespace
