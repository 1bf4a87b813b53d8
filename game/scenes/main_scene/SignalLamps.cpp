/*
 * On each update, asks the linked traffic signal which light its group of lanes has, and keeps
 * each of three lamp objects active only while its own colour shows. Without a signal the lamps
 * stay as they were.
 */
#include "game/scenes/main_scene/SignalLamps.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/traffic/traffic_signal.h"

namespace {
// An empty lamp reference is skipped, and SetActive runs only when the state really changes.
void light(const engine::Ref<engine::SceneObject>& lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
}
} // namespace

void SignalLamps::OnUpdate() {
    if (!signal) return;
    const engine::SignalLight now = signal->LightOf(group);
    light(red, now == engine::SignalLight::red);
    light(amber, now == engine::SignalLight::amber);
    light(green, now == engine::SignalLight::green);
}

namespace {
const auto registered = engine::Reflect<SignalLamps>("SignalLamps")
                            .Field("signal", &SignalLamps::signal)
                            .Field("group", &SignalLamps::group)
                            .Field("red", &SignalLamps::red)
                            .Field("amber", &SignalLamps::amber)
                            .Field("green", &SignalLamps::green);
} // namespace
