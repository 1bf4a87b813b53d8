/*
 * Builds sounds by summing layers into a mono float buffer. Each Add function converts its start
 * and length to sample positions, grows the buffer if the layer runs past the end, and adds to
 * what is already there, so layers may overlap. Nothing limits the sum on the way, so it can pass
 * 1 until Normalize rescales it. Noise comes from a seeded generator, so the same calls give the
 * same samples.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float waveAt(Wave wave, float phase) { // phase in [0, 1)
    switch (wave) {
    case Wave::sine:
        return std::sin(kTwoPi * phase);
    case Wave::triangle:
        // This starts at the top: phase 0 gives 1, 0.5 gives -1 and 0.75 gives 0.
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::square:
        // 0.7 is close to the RMS level of a full sine, so both waves carry about the same power
        // at equal gain.
        return phase < 0.5f ? 0.7f : -0.7f;
    case Wave::saw:
        return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// Fractions are cut off, so 0.002 s is 88 samples, and negative times count as 0.
std::size_t sampleAt(float seconds) { return std::size_t(std::max(0.0f, seconds) * float(kRate)); }

void ensureLength(Buffer& buffer, std::size_t samples) {
    if (buffer.size() < samples) buffer.resize(samples, 0.0f);
}

float envelope(float t, float attack, float decay) {
    // With an attack of 0 this branch is not taken even at t = 0, so there is no division by zero.
    if (t < attack) return t / attack;
    return decay > 0 ? std::exp(-decay * (t - attack)) : 1.0f;
}

// A deterministic noise source, so every run makes the same sounds.
struct Noise {
    // Must not be 0: the shifts and xors below would then give 0 for ever. The callers replace a
    // seed of 0 with 1.
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(0xffffffffu) * 2.0f - 1.0f;
    }
};

// Resonant band-pass (two-pole), for the formants of voices.
struct Resonator {
    float a1, a2, gain, y1 = 0, y2 = 0;
    Resonator(float hz, float bandwidthHz) {
        // The pole radius stays below 1 for a positive bandwidth, so the ringing dies away. A
        // narrower band brings it nearer 1 and rings longer.
        const float r = std::exp(-std::numbers::pi_v<float> * bandwidthHz / float(kRate));
        a1 = 2.0f * r * std::cos(kTwoPi * hz / float(kRate));
        a2 = -r * r;
        gain = 1.0f - r;
    }
    float process(float x) {
        const float y = gain * x + a1 * y1 + a2 * y2;
        // The older output has to be saved before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

Buffer Silence(float seconds) { return Buffer(sampleAt(seconds), 0.0f); }

void AddNote(Buffer& buffer, const Note& note) {
    const std::size_t first = sampleAt(note.start), count = sampleAt(note.length);
    ensureLength(buffer, first + count);
    // The glide is even in pitch, not in Hz: halfway from 440 to 880 it is at about 622 Hz. fromHz
    // must not be 0.
    const float ratio = note.toHz / note.fromHz;
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(kRate);
        const float hz = note.fromHz * std::pow(ratio, t / note.length);
        buffer[first + i] += note.gain * envelope(t, note.attack, note.decay) * waveAt(note.wave, phase);
        // Phase is accumulated because the frequency changes; t * hz would give the wrong pitch
        // during a glide. Wrapping it keeps it in the range waveAt expects.
        phase += hz / float(kRate);
        phase -= std::floor(phase);
    }
}

void AddPartial(Buffer& buffer, float start, float hz, float gain, float decay, float length) {
    AddNote(buffer, {start, length, hz, hz, gain, Wave::sine, 0.002f, decay});
}

void AddNoise(Buffer& buffer, float start, float length, float gain, float cutoffHz, float decay,
              std::uint32_t seed) {
    const std::size_t first = sampleAt(start), count = sampleAt(length);
    ensureLength(buffer, first + count);
    Noise noise{seed ? seed : 1u};
    // The share of the gap to the input closed per sample: a cutoff of 1000 Hz gives about 0.133.
    const float k = 1.0f - std::exp(-kTwoPi * cutoffHz / float(kRate));
    float low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        low += k * (noise.next() - low);
        const float t = float(i) / float(kRate);
        buffer[first + i] += gain * envelope(t, 0.002f, decay) * low;
    }
}

Buffer PeriodicNoise(float seconds, float cutoffHz, std::uint32_t seed) {
    Buffer out(sampleAt(seconds), 0.0f);
    const float k = 1.0f - std::exp(-kTwoPi * cutoffHz / float(kRate));
    float low = 0;
    // The first pass only settles the filter, so the second pass ends where it begins.
    for (int pass = 0; pass < 2; ++pass) {
        // Made anew in each pass, so both passes filter the same noise and only the starting value
        // of low differs.
        Noise noise{seed ? seed : 1u};
        for (float& s : out) {
            low += k * (noise.next() - low);
            s = low;
        }
    }
    return out;
}

void AddVoice(Buffer& buffer, float start, float length, float fromHz, float toHz, float formant1,
              float formant2, float gain) {
    const std::size_t first = sampleAt(start), count = sampleAt(length);
    ensureLength(buffer, first + count);
    Resonator f1(formant1, 90.0f), f2(formant2, 120.0f);
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(kRate);
        const float u = t / length;
        // Here the glide is linear in Hz, unlike AddNote: 200 to 400 passes 300 halfway.
        const float hz = fromHz + (toHz - fromHz) * u;
        const float source = waveAt(Wave::saw, phase);
        phase += hz / float(kRate);
        phase -= std::floor(phase);
        const float shape = std::sin(std::numbers::pi_v<float> * u); // rises and falls like a syllable
        buffer[first + i] += gain * shape * (f1.process(source) + 0.6f * f2.process(source)) * 8.0f;
    }
}

void Declick(Buffer& buffer, float seconds) {
    // Half the buffer is the limit, so the two fades cannot overlap. An empty buffer gives n = 0,
    // and the loop with its division by n does not run.
    const std::size_t n = std::min(sampleAt(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

float Peak(const Buffer& buffer) {
    float peak = 0;
    for (float s : buffer)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    // A silent or empty buffer has no peak to scale from, and dividing by it would fill the
    // samples with invalid values.
    if (current <= 0) return;
    const float scale = peak / current;
    for (float& s : buffer)
        s *= scale;
}

} // namespace engine::synth
