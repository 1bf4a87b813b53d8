#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on its object. Play() starts `clip` from the beginning (replacing what Play() started
// before); PlayOneShot() adds a voice that overlaps everything, one-shots included, and is never cut
// by another cue. Stop() silences the source, one-shots too. A source that is not live (inactive
// object or disabled) plays nothing, and going inactive stops it.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // Whether the clip started by Play() is still sounding (one-shots do not count).
    bool isPlaying() const;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateUpdate() override; // passes volume, pitch and mute changes on to the mixer

  private:
    float muteVolume() const { return mute ? 0.0f : 1.0f; }
    Mixer& mixer() const;

    Mixer::VoiceId voice_ = 0;
};

} // namespace engine
