#include "game/state/FadeCanvas_Group.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/ui_tweens.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kFade = "fade";
}

void FadeCanvas_Group::SetAlphaSpeed(float speed) { alphaFadeSeconds = speed; }

void FadeCanvas_Group::setVisibility(float alpha) {
    StopRoutine(kFade);
    if (!cg) {
        engine::Log::Error("FadeCanvas_Group on " + name() + ": cg is not set; nothing to fade");
        return;
    }
    StartRoutine(kFade, fadeTowards(alpha));
}

// Each frame the step is (elapsed / alphaFadeSeconds) * frame time of the way left, so the fade eases
// in and lands exactly on the target once the step reaches 1.
engine::Routine FadeCanvas_Group::fadeTowards(float alpha) {
    const double start = world().time().time;
    while (cg && cg->alpha != alpha) {
        const engine::Time& now = world().time();
        float step = 1.0f; // a time constant of 0 or less jumps straight to the target
        if (alphaFadeSeconds > 0) step = float((now.time - start) / alphaFadeSeconds) * now.deltaTime;
        cg->alpha = engine::Interpolate(cg->alpha, alpha, std::clamp(step, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

void FadeCanvas_Group::DisableAfterTime(float time) { Invoke("DisableMe", time); }

void FadeCanvas_Group::DisableMe() { sceneObject().SetActive(false); }

void FadeCanvas_Group::EnableAfterTime(float time) { Invoke("EnableMe", time); }

void FadeCanvas_Group::EnableMe() { sceneObject().SetActive(true); }

void FadeCanvas_Group::SetLeftMovingSpeed(float speed) { leftMovingSpeed = speed; }

void FadeCanvas_Group::MoveLeft(float x) {
    engine::LocalMoveXTo(engine::TweensOf(world()), transform(), x, leftMovingSpeed);
}

void FadeCanvas_Group::FadeCanvas() {
    engine::Tweens& tweens = engine::TweensOf(world());
    if (cg)
        engine::FadeTo(tweens, *cg, 0.0f, 1.0f);
    else
        engine::Log::Error("FadeCanvas_Group on " + name() + ": cg is not set; it cannot fade out");
    if (subLevelCanvas)
        engine::FadeTo(tweens, *subLevelCanvas, 1.0f, 1.0f).SetDelay(1.1f);
    else
        engine::Log::Error("FadeCanvas_Group on " + name() +
                           ": subLevelCanvas is not set; it cannot fade in");
}

void FadeCanvas_Group::SetVis(engine::Ref<engine::CanvasGroup> group, float v) {
    if (!group) {
        engine::Log::Error("FadeCanvas_Group on " + name() + ": SetVis was given no canvas group");
        return;
    }
    engine::FadeTo(engine::TweensOf(world()), *group, v, 1.0f);
}

namespace {
const auto registered = engine::Reflect<FadeCanvas_Group>("FadeCanvas_Group")
                            .Field("alphaFadeSeconds", &FadeCanvas_Group::alphaFadeSeconds)
                            .Field("cg", &FadeCanvas_Group::cg)
                            .Field("subLevelCanvas", &FadeCanvas_Group::subLevelCanvas)
                            .Field("leftMovingSpeed", &FadeCanvas_Group::leftMovingSpeed)
                            .Op("SetAlphaSpeed", &FadeCanvas_Group::SetAlphaSpeed)
                            .Op("setVisibility", &FadeCanvas_Group::setVisibility)
                            .Op("DisableAfterTime", &FadeCanvas_Group::DisableAfterTime)
                            .Op("DisableMe", &FadeCanvas_Group::DisableMe)
                            .Op("EnableAfterTime", &FadeCanvas_Group::EnableAfterTime)
                            .Op("EnableMe", &FadeCanvas_Group::EnableMe)
                            .Op("SetLeftMovingSpeed", &FadeCanvas_Group::SetLeftMovingSpeed)
                            .Op("MoveLeft", &FadeCanvas_Group::MoveLeft)
                            .Op("FadeCanvas", &FadeCanvas_Group::FadeCanvas)
                            .Op("SetVis", &FadeCanvas_Group::SetVis);
} // namespace
