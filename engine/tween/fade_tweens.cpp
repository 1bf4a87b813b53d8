/*
 * Both overloads end in a float value tween; the colour one wraps its accessors so that only alpha
 * passes through, and no state is held beyond the captured accessors.
 */
#include "engine/tween/fade_tweens.h"

namespace engine {

Tween& FadeTo(Tweens& tweens, const void* target, std::weak_ptr<const void> guard,
              std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
              float duration) {
    return tweens.To(target, std::move(guard), std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween& FadeTo(Tweens& tweens, const void* target, std::weak_ptr<const void> guard,
              std::function<glm::vec4()> getColour, std::function<void(glm::vec4)> setColour, float alpha,
              float duration) {
    // Left empty when an accessor is missing, so that the value tween reports it.
    std::function<float()> getAlpha;
    std::function<void(float)> setAlpha;
    if (getColour) getAlpha = [getColour] { return getColour().a; };
    // The write needs the getter too, since it reads the whole colour and replaces only alpha.
    // Without getColour both wrappers stay empty, even if setColour was given.
    if (getColour && setColour) {
        setAlpha = [getColour, setColour](float a) {
            glm::vec4 colour = getColour();
            colour.a = a;
            setColour(colour);
        };
    }
    return tweens.To(target, std::move(guard), std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

} // namespace engine
