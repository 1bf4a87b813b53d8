/*
 * Keeps three things in step: the visible option background, the highlighter's position and the
 * input mode. On start the dialog reads the current mode and only displays it; a press on an
 * option updates the display and writes the new mode. Buttons receives the option by name, and an
 * unknown name does nothing.
 */
#include "game/menus/Settings_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/menus/MenuActions.h"

using engine::MobileInputMode;

void Settings_Dialog::OnStart() {
    const MobileInputMode scheme = engine::Input::mobileInputMode();
    if (scheme == MobileInputMode::tilt) {
        showOption(tiltBg.get());
        moveHighlighter(kTiltX);
        return;
    }
    // Touch buttons and the joystick share the touch option.
    const bool steering = scheme == MobileInputMode::steeringWheel;
    showOption(steering ? steerBg.get() : touchBg.get());
    moveHighlighter(steering ? kSteeringX : kTouchX);
}

void Settings_Dialog::Buttons(std::string name) {
    if (name == "Steering") {
        showOption(steerBg.get());
        moveHighlighter(kSteeringX);
        // The mode takes effect on the press itself, so "Ok" has nothing left to save and only
        // closes the dialog.
        engine::Input::SetMobileInputMode(MobileInputMode::steeringWheel);
    } else if (name == "Buttons") {
        showOption(touchBg.get());
        moveHighlighter(kTouchX);
        engine::Input::SetMobileInputMode(MobileInputMode::touchButtons);
    } else if (name == "Accelerometer") {
        showOption(tiltBg.get());
        moveHighlighter(kTiltX);
        engine::Input::SetMobileInputMode(MobileInputMode::tilt);
    } else if (name == "Ok") {
        sceneObject().SetActive(false);
    }
}

void Settings_Dialog::showOption(engine::SceneObject* chosen) {
    // Walks through all three so that at most the chosen one stays visible. The extra null test
    // matters when the chosen reference is unset: null would otherwise equal null.
    for (engine::SceneObject* option : {steerBg.get(), touchBg.get(), tiltBg.get()})
        MenuActions::SetActive(option, option && option == chosen);
}

void Settings_Dialog::moveHighlighter(float x) {
    engine::RectTransform* rect = highLighter.get();
    if (!rect) return;
    engine::Tweens& tweens = engine::TweensOf(world());
    // Needed before both branches: a slide still running would compete with a new one, or later
    // pull the highlighter away from where it jumped.
    tweens.Kill(&rect->transform());
    // A tween runs on scaled time and would stand still in a paused game: jump there instead.
    if (world().time().timeScale > 0.5f)
        engine::LocalMoveXTo(tweens, *rect, x, kSlideSeconds);
    else
        rect->transform().setLocalPosition({x, 0.0f, 0.0f});
}

namespace {
const auto registered = engine::Reflect<Settings_Dialog>("Settings_Dialog")
                            .Field("backGroundRectTrans", &Settings_Dialog::backGroundRectTrans)
                            .Field("highLighter", &Settings_Dialog::highLighter)
                            .Field("controllersPosition", &Settings_Dialog::controllersPosition)
                            .Field("steerBg", &Settings_Dialog::steerBg)
                            .Field("touchBg", &Settings_Dialog::touchBg)
                            .Field("tiltBg", &Settings_Dialog::tiltBg)
                            .Op("Buttons", &Settings_Dialog::Buttons);
} // namespace
