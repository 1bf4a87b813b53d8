/*
 * Starts a looping tween on the object's image at activation, swinging its colour to green and
 * back; without an image nothing happens.
 */
#include "game/menus/ShopAnimation_Button.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

void ShopAnimation_Button::OnActivated() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    engine::Tweens& tweens = engine::TweensOf(world());
    tweens.Kill(image); // shown again: one pulse, not two, and from its own colour
    // Taken only once, because at a later activation the image may still hold a colour from
    // partway through a swing.
    if (!hasOwnColour_) ownColour_ = image->color;
    hasOwnColour_ = true;
    image->color = ownColour_;
    engine::ColourTo(tweens, *image, {0.0f, 1.0f, 0.0f, 1.0f}, kSwingSeconds).SetLoopsPingPong();
}

namespace {
const auto registered =
    engine::Reflect<ShopAnimation_Button>("ShopAnimation_Button").Field("rect", &ShopAnimation_Button::rect);
} // namespace
