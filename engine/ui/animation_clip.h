#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// What a track animates on its object.
enum class AnimatedProperty { localPosition, localEulerAngles, localScale, active };

struct Keyframe {
    float time = 0;        // seconds from the clip's start
    glm::vec3 value{0.0f}; // for `active`: x > 0.5 means shown
};

// Keyframes of one property of one object, given by its path below the animator's object ("" is the
// animator's own object, "Panel/Icon" a grandchild). Values between keys are linear; before the first
// key and after the last they hold; `active` steps.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::localScale;
    std::vector<Keyframe> keys; // in time order

    glm::vec3 Sample(float time) const;
};

// A short animation made in code or content: scale, move, rotate, show and hide.
struct AnimationClip {
    std::string name;
    float length = 0; // seconds; the longest track when built with the helpers below
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Scale(std::string path, std::vector<Keyframe> keys);
    AnimationClip& Move(std::string path, std::vector<Keyframe> keys);
    AnimationClip& Rotate(std::string path, std::vector<Keyframe> keys); // local Euler angles, degrees
    AnimationClip& Show(std::string path, float time, bool shown);
    AnimationClip& Looping(bool looping = true);

    // Sets every track's value at `time` on the objects below `root` (missing paths are skipped).
    void ApplyAt(SceneObject& root, float time) const;
};

} // namespace engine
