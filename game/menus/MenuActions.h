#pragma once

#include <string>

namespace engine {
class CanvasGroup;
class Component;
class PreferenceStore;
class SceneObject;
class Tween;
} // namespace engine

// What the menu screens do alike.
namespace MenuActions {

inline constexpr const char* kTransportScene = "MainScene";

// The world's preference store; null, with an error naming what could not be done, when it has none.
engine::PreferenceStore* Prefs(engine::Component& component, const std::string& what);

// Replaces any fade of the group with one towards `alpha`; returns it for a delay.
engine::Tween& FadeGroup(engine::Component& owner, engine::CanvasGroup& group, float alpha, float seconds);

void SetActive(engine::SceneObject* object, bool active);
void PlayNextButtonCue();

// "1500$": money as the menus show it.
std::string Dollars(int amount);

} // namespace MenuActions
