/*
 * Advances one angle each frame from the drone controller's rotor speed, poses both rotors from it
 * and keeps the sound in step. A missing or disabled controller counts as speed 0, so the rotors
 * hold their angle and the sound stops.
 */
#include "game/vehicles/RotorSpin.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/vehicles/drone_controller.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

void RotorSpin::OnUpdate() {
    auto* drone = GetComponent<engine::DroneController>();
    const float rotor = drone && drone->enabled() ? drone->rotorSpeed() : 0.0f;
    // At 5 turns a second, rotor speed 1 and a 0.02 s frame the step is 36 degrees.
    angle_ = std::fmod(angle_ + 360.0f * turnsPerSecond * rotor * world().time().deltaTime, 360.0f);
    if (mainRotor)
        mainRotor->transform().setLocalRotation(glm::angleAxis(glm::radians(angle_), glm::vec3(0, 1, 0)));
    if (tailRotor)
        tailRotor->transform().setLocalRotation(
            glm::angleAxis(glm::radians(angle_ * 1.7f), glm::vec3(1, 0, 0)));
    if (!sound) return;
    const bool audible = drone && drone->enabled() && drone->flyingSoundPlaying();
    // Play is called only on a silent source, so a running sound is not restarted every frame.
    if (audible && !sound->isPlaying()) sound->Play();
    if (!audible && sound->isPlaying()) sound->Stop();
    sound->pitch = 0.6f + 0.5f * rotor;
}

namespace {
const auto registered = engine::Reflect<RotorSpin>("RotorSpin")
                            .Field("mainRotor", &RotorSpin::mainRotor)
                            .Field("tailRotor", &RotorSpin::tailRotor)
                            .Field("sound", &RotorSpin::sound)
                            .Field("turnsPerSecond", &RotorSpin::turnsPerSecond);
} // namespace
