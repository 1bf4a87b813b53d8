#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

// Small building blocks for the game's synthesised sounds. Buffers are mono floats at kRate.
inline constexpr int kRate = 44100;

using Buffer = std::vector<float>;

enum class Wave { sine, triangle, square, saw };

// One oscillator note with a gliding frequency and a sharp attack / exponential decay envelope.
struct Note {
    float start = 0;     // seconds into the buffer
    float length = 0.1f; // seconds
    float fromHz = 440;
    float toHz = 440; // glides from fromHz to toHz over the note (exponentially)
    float gain = 0.5f;
    Wave wave = Wave::sine;
    float attack = 0.004f; // seconds
    float decay = 8.0f;    // exponential decay rate per second after the attack (0: flat)
};

Buffer Silence(float seconds);
void AddNote(Buffer& buffer, const Note& note);
// A partial of a bell: a sine with its own decay, added to the buffer.
void AddPartial(Buffer& buffer, float start, float hz, float gain, float decay, float length);
// Filtered noise with a decaying envelope; `cutoffHz` sets a one-pole low-pass.
void AddNoise(Buffer& buffer, float start, float length, float gain, float cutoffHz, float decay,
              std::uint32_t seed);
// Low-passed noise that repeats seamlessly when the buffer loops.
Buffer PeriodicNoise(float seconds, float cutoffHz, std::uint32_t seed);
// A vowel-like sound: a sawtooth through two resonant band-passes (formants).
void AddVoice(Buffer& buffer, float start, float length, float fromHz, float toHz, float formant1,
              float formant2, float gain);

// Fades the first and last `seconds` to silence, so a one-shot never starts or ends with a click.
void Declick(Buffer& buffer, float seconds = 0.003f);
// Scales the buffer so its peak is exactly `peak` (unless it is silent).
void Normalize(Buffer& buffer, float peak);
float Peak(const Buffer& buffer);

} // namespace engine::synth
