/*
 * Builds keyframe tracks and poses a tree of scene objects from them. Scale, Move, Rotate and Show
 * add keys, keep each track sorted by time and stretch length to the latest key; ApplyAt then
 * samples the tracks and writes each result to the object at the track's path. Sample relies on
 * the sorted order.
 */
#include "engine/ui/animation_clip.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace engine {

glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    // Times outside the keys hold the nearest one, so a lone Show at 0.5 also applies before 0.5.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time; the one before it starts the segment. Of several keys
    // at the same time the last one is that start, which makes an instant jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *std::prev(next);
    // Visibility steps instead of blending: with hidden at 0 and shown at 1, a blend would pass
    // 0.5 halfway and show the object early.
    if (property == AnimatedProperty::active) return a.value;
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    // Rotations blend per component too: angles 0 and 270 give 135 halfway, the long way round.
    return a.value * (1.0f - t) + b.value * t;
}

namespace {

AnimationClip& addTrack(AnimationClip& clip, std::string path, AnimatedProperty property,
                        std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) clip.length = std::max(clip.length, keys.back().time);
    clip.tracks.push_back({std::move(path), property, std::move(keys)});
    return clip;
}

} // namespace

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe> keys) {
    return addTrack(*this, std::move(path), AnimatedProperty::localScale, std::move(keys));
}

AnimationClip& AnimationClip::Move(std::string path, std::vector<Keyframe> keys) {
    return addTrack(*this, std::move(path), AnimatedProperty::localPosition, std::move(keys));
}

AnimationClip& AnimationClip::Rotate(std::string path, std::vector<Keyframe> keys) {
    return addTrack(*this, std::move(path), AnimatedProperty::localEulerAngles, std::move(keys));
}

AnimationClip& AnimationClip::Show(std::string path, float time, bool shown) {
    const Keyframe key{time, glm::vec3(shown ? 1.0f : 0.0f)};
    for (AnimationTrack& track : tracks) {
        if (track.path != path || track.property != AnimatedProperty::active) continue;
        track.keys.push_back(key);
        // The stable sort keeps keys of equal time in the order of the calls, so the later Show
        // wins after that moment.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
        length = std::max(length, time);
        return *this;
    }
    return addTrack(*this, std::move(path), AnimatedProperty::active, {key});
}

AnimationClip& AnimationClip::Looping(bool looping) {
    loop = looping;
    return *this;
}

void AnimationClip::ApplyAt(SceneObject& root, float time) const {
    for (const AnimationTrack& track : tracks) {
        SceneObject* target = track.path.empty() ? &root : root.FindChild(track.path);
        // Without the check for keys, Sample's zero vector would be written, scaling the object to
        // nothing.
        if (!target || track.keys.empty()) continue;
        const glm::vec3 value = track.Sample(time);
        Transform& t = target->transform();
        switch (track.property) {
        case AnimatedProperty::localPosition:
            if (t.localPosition() != value) t.setLocalPosition(value);
            break;
        case AnimatedProperty::localEulerAngles:
            t.setLocalEulerAngles(value);
            break;
        case AnimatedProperty::localScale:
            if (t.localScale() != value) t.setLocalScale(value);
            break;
        case AnimatedProperty::active:
            target->SetActive(value.x > 0.5f);
            break;
        }
    }
}

} // namespace engine
