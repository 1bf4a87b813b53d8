/*
 * Sets the sound's pitch from the engine's revs each frame.
 */
#include "game/vehicles/EngineSound.h"

#include "engine/audio/audio_source.h"
#include "engine/vehicles/vehicle_controller.h"

#include <algorithm>

void EngineSound::OnUpdate() {
    const auto* controller = GetComponent<engine::VehicleController>();
    if (!source || !controller) return;
    // The floor of 1000 keeps the divisor positive; 3000 of 6000 rpm gives pitch 1.25.
    const float maxRpm = std::max(1000.0f, controller->tuning.engine.maxRpm);
    source->pitch = 0.7f + 1.1f * std::clamp(controller->engineRpm() / maxRpm, 0.0f, 1.0f);
}
