/*
 * Ties a world's mixer to an output and to the player's volume settings. Each frame the update
 * hands the elapsed time to the output, which pulls sound from the mixer. There is always an
 * output, so the other methods use it without a null check.
 */
#include "engine/audio/audio_system.h"

#include "engine/core/world.h"
#include "engine/settings/settings.h"

namespace engine {
namespace {

void applyVolumes(Mixer& mixer, const PlayerSettings& s) {
    mixer.SetPlayerVolumes(s.masterVolume, s.effectsVolume, s.vehicleVolume);
}

} // namespace

AudioSystem::AudioSystem(World& world) : world_(world), output_(std::make_unique<NullAudioOutput>()) {
    output_->Attach(mixer_);
    // Applied once by hand so the mixer has the current volumes from the start; the listener
    // brings later changes.
    applyVolumes(mixer_, Settings::current());
    settingsListener_ = Settings::AddListener([this](const PlayerSettings& s) { applyVolumes(mixer_, s); });
}

AudioSystem::~AudioSystem() {
    // The listener holds `this`, so it must be removed before the mixer it writes to is destroyed.
    Settings::RemoveListener(settingsListener_);
    output_->Detach();
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // The old output lets go of the mixer before the new one is attached, so the two do not pull
    // from it at once.
    output_->Detach();
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    output_->Attach(mixer_);
}

void AudioSystem::SetListenerVolume(float volume) { mixer_.SetMasterVolume(volume); }

// Unscaled time keeps sound at its normal speed when game time is slowed or paused.
void AudioSystem::Update() { output_->Advance(world_.time().unscaledDeltaTime); }

// Creates the system on first use, so callers need not add it to the world themselves.
AudioSystem& AudioOf(World& world) {
    if (AudioSystem* audio = world.system<AudioSystem>()) return *audio;
    return world.AddSystem<AudioSystem>(world);
}

} // namespace engine
