#pragma once

#include "engine/core/text_codec.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Which of the player's volume settings a sound follows.
enum class AudioGroup { effects, vehicle };

// A sound: mono PCM samples in [-1, 1] at `sampleRate`. Clips never change once made, so the mixer
// can read them on the audio thread while the game holds them.
struct AudioClip {
    std::string name;
    AudioGroup group = AudioGroup::effects;
    int sampleRate = 44100;
    std::vector<float> samples;

    double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips the game uses, synthesised once at first use:
//   click, next, back, general, success, dialog_open, dialog_close, countdown_beep, checkpoint,
//   coupling, crash, typing, fuel_refill, voice_male, voice_female, engine_hum (loops seamlessly),
//   rotor (loops seamlessly).
class ClipLibrary {
  public:
    static AudioClipPtr Find(std::string_view name);
    static std::vector<std::string> Names();
};

// Clips in fields read and write as their library name, "none" for no clip.
template <>
struct TextCodec<AudioClipPtr> {
    static std::string Format(const AudioClipPtr& v) { return v ? v->name : "none"; }
    static Result<> Parse(std::string_view text, AudioClipPtr& out, const TextContext&) {
        if (text == "none") {
            out = nullptr;
            return {};
        }
        AudioClipPtr clip = ClipLibrary::Find(text);
        if (!clip) return Fail("no audio clip is named '" + std::string(text) + "'");
        out = clip;
        return {};
    }
};

} // namespace engine
