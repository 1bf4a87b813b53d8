/*
 * Helpers the menu components share for reaching the preference store, fading panels, switching
 * objects and playing the button sound. An absent store, object or audio manager is tolerated, so
 * a partly wired scene keeps running.
 */
#include "game/menus/MenuActions.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/state/NAudio_Manager.h"

namespace MenuActions {

engine::PreferenceStore* Prefs(engine::Component& component, const std::string& what) {
    engine::PreferenceStore* prefs = component.world().prefs();
    if (!prefs)
        engine::Log::Error(component.typeInfo()->name + " on " + component.name() +
                           ": no preference store, so " + what + " is not done");
    // Null still reaches the caller after the log entry, so the result has to be tested before
    // use.
    return prefs;
}

engine::Tween& FadeGroup(engine::Component& owner, engine::CanvasGroup& group, float alpha, float seconds) {
    engine::Tweens& tweens = engine::TweensOf(owner.world());
    tweens.Kill(&group); // two fades of one panel would pull against each other
    return engine::FadeTo(tweens, group, alpha, seconds);
}

void SetActive(engine::SceneObject* object, bool active) {
    // Skipping null lets callers pass the get() of an unset reference directly.
    if (object) object->SetActive(active);
}

void PlayNextButtonCue() {
    if (NAudio_Manager* audio = NAudio_Manager::Instance.get()) audio->PlayNextButtonAudio();
}

std::string Dollars(int amount) { return std::to_string(amount) + "$"; }

} // namespace MenuActions
