/*
 * Connects a component to the world's mixer, which does the actual playing. The source remembers
 * only the voice started by Play, with 0 for none; one-shots are reached through the owner pointer
 * given to the mixer. Volume, pitch and mute are passed at the start of a voice and again in each
 * late update.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Mixer& AudioSource::mixer() const { return AudioOf(world()).mixer(); }

void AudioSource::Play() {
    if (!isLive()) {
        Log::Warning("audio source on " + name() + ": cannot play while inactive or disabled");
        return;
    }
    Mixer& m = mixer();
    // The old voice is stopped by its id, so one-shots of this source go on sounding.
    if (voice_) m.Stop(voice_);
    voice_ = m.Start(this, name(), clip, volume, pitch, loop, false, muteVolume());
}

void AudioSource::Stop() {
    mixer().StopAll(this, name());
    voice_ = 0;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!isLive()) {
        Log::Warning("audio source on " + name() + ": cannot play a one-shot while inactive or disabled");
        return;
    }
    if (!oneShot) {
        Log::Warning("audio source on " + name() + ": PlayOneShot without a clip");
        return;
    }
    // The returned voice id is not kept, so a later Play cannot cut this sound; StopAll still
    // finds it by its owner. Volume and scale multiply: 0.5 with a scale of 0.5 starts at 0.25.
    mixer().Start(this, name(), std::move(oneShot), volume * volumeScale, pitch, false, true, muteVolume());
}

// voice_ can outlast its sound, as nothing here clears it when a clip ends, so the mixer is asked
// too.
bool AudioSource::isPlaying() const { return voice_ && mixer().isPlaying(voice_); }

void AudioSource::OnActivated() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivated() {
    // While the world is torn down the audio system may be gone already; then nothing is sounding.
    if (AudioSystem* audio = world().system<AudioSystem>()) audio->mixer().StopAll(this, name());
    voice_ = 0;
}

void AudioSource::OnLateUpdate() {
    Mixer& m = mixer();
    // Only the voice from Play follows later volume and pitch changes; a one-shot keeps the values
    // it started with and follows mute alone.
    if (voice_) m.SetVoice(voice_, volume, pitch);
    m.SetOwnerVolume(this, muteVolume()); // one-shots too
}

} // namespace engine
