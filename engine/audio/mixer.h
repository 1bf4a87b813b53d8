#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What the mixer was asked to do, kept for tests and the console.
struct PlayRecord {
    enum class Kind { play, oneShot, stop };
    Kind kind = Kind::play;
    std::string clip;   // empty for stop
    std::string source; // the name of the source's object
    double time = 0;    // the mixer's clock (seconds of audio produced) when it was asked
    float volume = 1;
    bool loop = false;
};

// Mixes voices into interleaved stereo float frames. The game (main thread) starts and stops voices;
// an output pulls frames, from the audio thread in a window run. Everything shared is behind one lock,
// held only for short moments.
class Mixer {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    using VoiceId = std::uint64_t;

    // A voice plays `clip` once (or looping) at `volume` and `pitch` (a playback-rate factor).
    // `owner` groups the voices of one audio source; `ownerVolume` scales all of them (mute).
    VoiceId Start(const void* owner, std::string sourceName, AudioClipPtr clip, float volume, float pitch,
                  bool loop, bool oneShot, float ownerVolume = 1.0f);
    void Stop(VoiceId voice);
    void StopAll(const void* owner, std::string sourceName);
    void SetVoice(VoiceId voice, float volume, float pitch);
    void SetOwnerVolume(const void* owner, float volume); // scales every voice of the owner
    bool isPlaying(VoiceId voice) const;
    std::size_t voiceCount() const;

    // The listener volume (0 mutes the game; the pause dialog and the console's `volume` set it).
    void SetMasterVolume(float volume);
    float masterVolume() const;
    // The player's volume settings, under the listener volume: all sound, and each group.
    void SetPlayerVolumes(float all, float effects, float vehicle);
    // Silences the output while the window is minimised or in the background (voices run on).
    void SetQuiet(bool quiet);

    // Fills `frames` stereo frames (2 * frames floats), advancing every voice; finished voices end.
    // The output is limited to [-1, 1].
    void Mix(float* out, int frames);

    double clock() const;
    std::vector<PlayRecord> history() const;
    std::vector<PlayRecord> TakeHistory();
    float peak() const; // the largest magnitude produced so far, before limiting

  private:
    struct Voice {
        VoiceId id;
        const void* owner;
        AudioClipPtr clip;
        float volume;
        float ownerVolume;
        float pitch;
        bool loop;
        double position; // in clip samples
    };
    void record(PlayRecord record);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1.0f;
    float player_ = 1.0f;
    float groups_[2] = {1.0f, 1.0f}; // by AudioGroup
    bool quiet_ = false;
    double clock_ = 0;
    float peak_ = 0;
    std::vector<PlayRecord> history_;
};

} // namespace engine
