/*
 * Sums the playing voices into interleaved stereo blocks and logs what it was asked to play or
 * stop. Control calls edit one list of voices under a mutex, and Mix walks that list under the
 * same mutex, so a change is heard from the next block and not partway through one. The volume
 * factors are stored apart and multiplied only in Mix. The clock moves only as Mix produces
 * frames, so the times in the history measure audio, not wall time.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Transparent below the knee, then bends smoothly towards full scale, so overlapping cues never clip.
float limit(float x) {
    // The slope is 1 on both sides of the knee, so the curve has no corner there. An input of 1.0
    // gives 0.8 + 0.2 * tanh(1), about 0.952.
    constexpr float kKnee = 0.8f;
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, x);
}

} // namespace

Mixer::VoiceId Mixer::Start(const void* owner, std::string sourceName, AudioClipPtr clip, float volume,
                            float pitch, bool loop, bool oneShot, float ownerVolume) {
    std::lock_guard lock(mutex_);
    // Recorded before the clip is checked, so a request with a missing or empty clip still shows
    // in the history.
    record({oneShot ? PlayRecord::Kind::oneShot : PlayRecord::Kind::play, clip ? clip->name : std::string(),
            std::move(sourceName), clock_, volume, loop});
    // Real ids start at 1, which leaves 0 to mean that nothing was started. An empty looping clip
    // would otherwise stay in the list, silent, until it was stopped.
    if (!clip || clip->samples.empty()) return 0;
    const VoiceId id = nextId_++;
    // Mix only steps forwards, so a negative pitch is held at 0, where the voice stands still and
    // does not finish by itself.
    voices_.push_back({id, owner, std::move(clip), volume, ownerVolume, std::max(pitch, 0.0f), loop, 0.0});
    return id;
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll(const void* owner, std::string sourceName) {
    std::lock_guard lock(mutex_);
    record({PlayRecord::Kind::stop, {}, std::move(sourceName), clock_, 0.0f, false});
    std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void Mixer::SetVoice(VoiceId voice, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) {
            v.volume = volume;
            v.pitch = std::max(pitch, 0.0f);
        }
}

void Mixer::SetOwnerVolume(const void* owner, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner) v.ownerVolume = volume;
}

bool Mixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::SetPlayerVolumes(float all, float effects, float vehicle) {
    std::lock_guard lock(mutex_);
    player_ = std::clamp(all, 0.0f, 1.0f);
    groups_[int(AudioGroup::effects)] = std::clamp(effects, 0.0f, 1.0f);
    groups_[int(AudioGroup::vehicle)] = std::clamp(vehicle, 0.0f, 1.0f);
}

void Mixer::SetQuiet(bool quiet) {
    std::lock_guard lock(mutex_);
    quiet_ = quiet;
}

void Mixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + std::size_t(frames) * kChannels, 0.0f);
    // Quiet zeroes the gain instead of skipping the loop, so positions still advance and voices
    // still end on time.
    const float overall = quiet_ ? 0.0f : master_ * player_;
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        // Clip samples to advance per output frame: a 22050 Hz clip at pitch 1 steps by 0.5.
        const double step = double(v.pitch) * v.clip->sampleRate / kSampleRate;
        const float gain = v.volume * v.ownerVolume * overall * groups_[int(v.clip->group)];
        const double end = double(s.size());
        for (int f = 0; f < frames && v.position < end; ++f) {
            const std::size_t i = std::size_t(v.position);
            const float frac = float(v.position - double(i));
            // After the last sample a loop blends into its first one, and any other voice blends
            // towards silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float sample = gain * (s[i] + (next - s[i]) * frac);
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            v.position += step;
            // fmod keeps the overshoot, which a reset to 0 would lose at every turn, and copes
            // with a step longer than the clip.
            if (v.loop && v.position >= end) v.position = std::fmod(v.position, end);
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= double(v.clip->samples.size()); });
    for (std::size_t i = 0; i < std::size_t(frames) * kChannels; ++i) {
        peak_ = std::max(peak_, std::fabs(out[i]));
        out[i] = limit(out[i]);
    }
    clock_ += double(frames) / kSampleRate;
}

double Mixer::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

std::vector<PlayRecord> Mixer::history() const {
    std::lock_guard lock(mutex_);
    return history_;
}

std::vector<PlayRecord> Mixer::TakeHistory() {
    std::lock_guard lock(mutex_);
    return std::exchange(history_, {});
}

float Mixer::peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

// The caller must already hold mutex_; it is not recursive, so locking again here would deadlock.
void Mixer::record(PlayRecord r) {
    constexpr std::size_t kKept = 4096; // a long run keeps only its recent history
    // Dropping the oldest 2048 in one go means the remaining records are shifted once per 2048
    // additions, not on each one.
    if (history_.size() >= kKept) history_.erase(history_.begin(), history_.begin() + kKept / 2);
    history_.push_back(std::move(r));
}

} // namespace engine
