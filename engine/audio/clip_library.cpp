/*
 * Builds the game's sounds in code from tones, noise and voice shapes, and serves them by name.
 * One function per sound fills a sample buffer, the table in library() wraps each buffer in a
 * clip, and Find and Names read that table. One-shots end in finished(), which treats their ends
 * and sets their peak, while the looping hum and rotor only have their peak set. The first lookup
 * pays for the synthesis of all the clips; later ones share the same objects.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

#include <cmath>
#include <map>
#include <numbers>

namespace engine {
namespace {

using synth::Buffer;
using synth::Note;
using synth::Wave;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A finished one-shot: no clicks at its ends and a fixed peak, well below full scale.
Buffer finished(Buffer b, float peak) {
    // Declicking comes first because it changes samples; the peak is then set on the final shape.
    synth::Declick(b);
    synth::Normalize(b, peak);
    return b;
}

Buffer click() {
    Buffer b = synth::Silence(0.04f);
    synth::AddPartial(b, 0, 1800, 0.6f, 120, 0.04f);
    synth::AddNoise(b, 0, 0.015f, 0.3f, 5000, 250, 11);
    return finished(std::move(b), 0.5f);
}

// A triangle tone with a sine an octave above at a quarter of its gain: 660 Hz at 0.5 gets 1320 Hz
// at 0.125. Equal from and to frequencies hold the pitch steady.
Buffer blip(float fromHz, float toHz, float at, float length, float gain = 0.5f) {
    Buffer b;
    synth::AddNote(b, {at, length, fromHz, toHz, gain, Wave::triangle, 0.004f, 14});
    synth::AddNote(b, {at, length, fromHz * 2, toHz * 2, gain * 0.25f, Wave::sine, 0.004f, 20});
    return b;
}

// Grows the target with silence when the added sound is longer, so neither is cut. The sums may
// pass full scale until finished() sets the peak.
void mixInto(Buffer& into, const Buffer& more) {
    if (into.size() < more.size()) into.resize(more.size(), 0.0f);
    for (std::size_t i = 0; i < more.size(); ++i)
        into[i] += more[i];
}

// Two notes rising by a fifth (990 / 660 = 1.5). The second starts at 0.07 s, before the first
// ends at 0.09 s, so there is no gap between them.
Buffer next() {
    Buffer b = blip(660, 660, 0, 0.09f);
    mixInto(b, blip(990, 990, 0.07f, 0.14f));
    return finished(std::move(b), 0.55f);
}

// The counterpart of next(): the same timing with the pitch falling by a fifth, from 880 to 587
// Hz.
Buffer back() {
    Buffer b = blip(880, 880, 0, 0.09f);
    mixInto(b, blip(587, 587, 0.07f, 0.14f));
    return finished(std::move(b), 0.55f);
}

Buffer general() { return finished(blip(740, 760, 0, 0.1f), 0.5f); }

Buffer success() {
    Buffer b;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f}; // C E G C
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.09 s apart and overlap slightly. The last starts at 0.27 s and is held for
        // 0.45 s, so the sound ends at 0.72 s.
        const float length = i == 3 ? 0.45f : 0.12f;
        synth::AddNote(b, {0.09f * float(i), length, notes[i], notes[i], 0.4f, Wave::triangle, 0.005f,
                           i == 3 ? 5.0f : 12.0f});
        synth::AddPartial(b, 0.09f * float(i), notes[i] * 2, 0.12f, 9, length);
    }
    return finished(std::move(b), 0.6f);
}

// Serves both dialog sounds: 420 to 880 Hz for opening, and the same range downwards for closing.
Buffer sweep(float fromHz, float toHz) {
    Buffer b;
    synth::AddNote(b, {0, 0.2f, fromHz, toHz, 0.5f, Wave::sine, 0.01f, 9});
    synth::AddNote(b, {0, 0.2f, fromHz * 1.5f, toHz * 1.5f, 0.15f, Wave::triangle, 0.01f, 12});
    synth::AddNoise(b, 0, 0.12f, 0.06f, 3000, 25, 23);
    return finished(std::move(b), 0.5f);
}

Buffer countdownBeep() {
    Buffer b;
    synth::AddNote(b, {0, 0.14f, 1000, 1000, 0.5f, Wave::sine, 0.003f, 10});
    return finished(std::move(b), 0.5f);
}

Buffer checkpoint() {
    Buffer b;
    // Bell partials: inharmonic ratios give the chime its shimmer.
    synth::AddPartial(b, 0, 1318.5f, 0.5f, 4.5f, 0.8f);
    synth::AddPartial(b, 0, 1318.5f * 2.76f, 0.18f, 7, 0.8f);
    // The second strike is a fifth higher and starts 0.08 s later; its length of 0.72 s makes both
    // end together at 0.8 s.
    synth::AddPartial(b, 0.08f, 1975.5f, 0.35f, 4.5f, 0.72f);
    synth::AddPartial(b, 0.08f, 1975.5f * 2.76f, 0.1f, 8, 0.72f);
    return finished(std::move(b), 0.55f);
}

Buffer coupling() {
    Buffer b;
    // A low thud falling from 140 to 60 Hz under a burst of noise.
    synth::AddNote(b, {0, 0.25f, 140, 60, 0.7f, Wave::sine, 0.002f, 16});
    synth::AddNoise(b, 0, 0.08f, 0.5f, 1800, 60, 31);
    synth::AddNoise(b, 0.06f, 0.05f, 0.25f, 4000, 90, 37); // the latch
    return finished(std::move(b), 0.7f);
}

Buffer crash() {
    Buffer b;
    synth::AddNoise(b, 0, 0.8f, 0.8f, 2500, 5, 41);
    synth::AddNoise(b, 0.05f, 0.5f, 0.4f, 7000, 9, 43);
    synth::AddNote(b, {0, 0.35f, 90, 40, 0.8f, Wave::sine, 0.002f, 9});
    return finished(std::move(b), 0.8f);
}

// Three soft key clicks; loops evenly for as long as text is typed.
Buffer typing() {
    Buffer b = synth::Silence(0.45f);
    // The starts are 0.15 and 0.14 s apart, and across the end of the 0.45 s clip the next one
    // follows after 0.16 s, which keeps the rhythm when looped. Changing the length or a start
    // shifts that last gap.
    const float at[] = {0.01f, 0.16f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        synth::AddNoise(b, at[i], 0.012f, 0.5f, 6000, 350, 51u + unsigned(i));
        synth::AddPartial(b, at[i], 2300 + 150 * float(i), 0.25f, 300, 0.02f);
    }
    return finished(std::move(b), 0.45f);
}

Buffer fuelRefill() {
    Buffer b;
    synth::AddNoise(b, 0, 1.2f, 0.15f, 900, 1.2f, 61);
    for (int i = 0; i < 14; ++i) { // rising bubbles as the tank fills
        // The last bubble starts at 0.06 + 0.08 * 13 = 1.1 s and ends at 1.16 s, inside the 1.2 s
        // of noise.
        const float start = 0.06f + 0.08f * float(i);
        // The remainder makes the steps uneven without a random source, so the clip is the same on
        // each run: the first four bubbles start at 300, 362, 374 and 386 Hz.
        const float hz = 300 + 25 * float(i) + float((i * 37) % 50);
        synth::AddNote(b, {start, 0.06f, hz, hz * 1.6f, 0.3f, Wave::sine, 0.003f, 40});
    }
    return finished(std::move(b), 0.55f);
}

// Two falling syllables, the second quieter and lower, overlapping by 0.02 s. A pitch of 120
// glides from 138 to 102 Hz, then from 108 to 96 Hz.
Buffer voice(float pitch, float formant1, float formant2) {
    Buffer b;
    synth::AddVoice(b, 0, 0.32f, pitch * 1.15f, pitch * 0.85f, formant1, formant2, 0.6f);
    synth::AddVoice(b, 0.3f, 0.18f, pitch * 0.9f, pitch * 0.8f, formant1 * 0.8f, formant2 * 1.1f, 0.4f);
    return finished(std::move(b), 0.6f);
}

// Every component completes a whole number of cycles in the clip, so it loops without a seam.
Buffer engineHum() {
    const float length = 1.0f;
    Buffer b = synth::Silence(length);
    // Pairs of frequency and gain. The frequencies are multiples of 55 Hz and must stay whole
    // numbers while the clip lasts one second, or the loop would jump at its seam.
    const float harmonics[][2] = {{55, 0.5f}, {110, 0.3f}, {165, 0.16f}, {220, 0.1f}, {275, 0.05f}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / float(synth::kRate);
        float s = 0;
        for (const auto& h : harmonics)
            s += h[1] * std::sin(kTwoPi * h[0] * t);
        // The loudness swings between 0.88 and 1.12 ten times a second, also a whole number of
        // cycles.
        b[i] = s * (1.0f + 0.12f * std::sin(kTwoPi * 10.0f * t));
    }
    // Not passed through finished(), since treating the ends against clicks would be heard at the
    // seam on each turn of the loop.
    synth::Normalize(b, 0.5f);
    return b;
}

Buffer rotor() {
    const float length = 1.0f;
    const float bladeRate = 12; // blade passes per second
    Buffer b = synth::PeriodicNoise(length, 600, 71);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / float(synth::kRate);
        // Seconds since the last blade pass: at t = 0.1, 1.2 passes leave 0.2, and 0.2 / 12 is
        // about 0.017 s. The thump has then decayed to about 0.63, and just before the next pass
        // to about 0.1.
        const float sincePass = std::fmod(t * bladeRate, 1.0f) / bladeRate;
        const float thump = std::exp(-28.0f * sincePass);
        // Noise and the 70 Hz tone pulse with the blades over a faint steady 35 Hz tone. 12, 35
        // and 70 are all whole cycles in one second, so the loop closes.
        b[i] = thump * (0.6f * b[i] * 4.0f + 0.5f * std::sin(kTwoPi * 70.0f * t)) +
               0.05f * std::sin(kTwoPi * 35.0f * t);
    }
    synth::Normalize(b, 0.55f);
    return b;
}

AudioClipPtr make(std::string name, Buffer samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = synth::kRate;
    clip->samples = std::move(samples);
    return clip;
}

// The static is filled once, even if several threads arrive together, and not changed afterwards.
// std::less<> lets Find search with a string_view without building a string.
const std::map<std::string, AudioClipPtr, std::less<>>& library() {
    static const auto clips = [] {
        std::map<std::string, AudioClipPtr, std::less<>> m;
        // emplace keeps the first entry, so a second clip added under the same name would be
        // dropped silently.
        auto add = [&m](std::string name, Buffer b) { m.emplace(name, make(name, std::move(b))); };
        add("click", click());
        add("next", next());
        add("back", back());
        add("general", general());
        add("success", success());
        add("dialog_open", sweep(420, 880));
        add("dialog_close", sweep(880, 420));
        add("countdown_beep", countdownBeep());
        add("checkpoint", checkpoint());
        add("coupling", coupling());
        add("crash", crash());
        add("typing", typing());
        add("fuel_refill", fuelRefill());
        add("voice_male", voice(120, 700, 1200));
        add("voice_female", voice(230, 850, 1700));
        add("engine_hum", engineHum());
        add("rotor", rotor());
        // Clips start in the effects group, so a new vehicle sound must be listed here to follow
        // the vehicle volume. Casting const away is valid because make() creates the clips as
        // non-const objects, and it happens before the map is returned to a caller.
        for (const char* vehicle : {"engine_hum", "rotor"})
            std::const_pointer_cast<AudioClip>(m.at(vehicle))->group = AudioGroup::vehicle;
        return m;
    }();
    return clips;
}

} // namespace

// An unknown name gives null, which the caller must check; the match is exact, including case.
AudioClipPtr ClipLibrary::Find(std::string_view name) {
    const auto& clips = library();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

// The names come out in the map's sorted order, not in the order they were added.
std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, _] : library())
        names.push_back(name);
    return names;
}

} // namespace engine
