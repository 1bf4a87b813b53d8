#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class DroneController;
class SceneObject;
} // namespace engine

// Turns a helicopter's drawn rotors with the flight controller's rotor speed, and plays the rotor
// sound while its flying sound is on.
class RotorSpin : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> mainRotor;
    engine::Ref<engine::SceneObject> tailRotor;
    engine::Ref<engine::AudioSource> sound;
    float turnsPerSecond = 5.0f; // at full rotor speed

    void OnUpdate() override;

  private:
    float angle_ = 0.0f;
};
