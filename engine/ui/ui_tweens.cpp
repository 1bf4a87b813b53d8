/*
 * Builds tweens for UI components out of a getter and a setter over one field, and adds them to
 * the given Tweens. The field tweens made here are registered under the component's address
 * together with its life token, while scale and local x moves are passed on to the tweens of the
 * underlying Transform. KillTweensOf therefore has to go through both kinds of address to stop
 * everything on an object.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/tween/fade_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// T has to be named at each call, since it can't be deduced from the lambdas the callers pass.
// Those lambdas hold the component by reference, so the life token goes along with them to tie the
// tween to the component's life.
template <class T, class C>
Tween& valueTween(Tweens& tweens, C& component, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration) {
    return tweens.Add<ValueTween<T>>(&component, component.lifeToken(), std::move(get), std::move(set), end,
                                     duration);
}

template <class C>
Tween& colourTween(Tweens& tweens, C& c, glm::vec4 colour, float duration) {
    return valueTween<glm::vec4>(
        tweens, c, [&c] { return c.color; }, [&c](glm::vec4 v) { c.color = v; }, colour, duration);
}

// Reads and writes the whole colour, and leaves it to the FadeTo for colours to move the alpha
// alone.
template <class C>
Tween& alphaTween(Tweens& tweens, C& c, float alpha, float duration) {
    return FadeTo(tweens, &c, c.lifeToken(), std::function<glm::vec4()>([&c] { return c.color; }),
                  std::function<void(glm::vec4)>([&c](glm::vec4 v) { c.color = v; }), alpha, duration);
}

} // namespace

Tween& FadeTo(Tweens& tweens, CanvasGroup& group, float alpha, float duration) {
    return valueTween<float>(
        tweens, group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        duration);
}

Tween& FadeTo(Tweens& tweens, Image& image, float alpha, float duration) {
    return alphaTween(tweens, image, alpha, duration);
}

Tween& FadeTo(Tweens& tweens, Text& text, float alpha, float duration) {
    return alphaTween(tweens, text, alpha, duration);
}

Tween& ColourTo(Tweens& tweens, Image& image, glm::vec4 colour, float duration) {
    return colourTween(tweens, image, colour, duration);
}

Tween& ColourTo(Tweens& tweens, Text& text, glm::vec4 colour, float duration) {
    return colourTween(tweens, text, colour, duration);
}

// Goes through the accessor pair, whereas SizeTo below writes its field directly.
Tween& AnchorPosTo(Tweens& tweens, RectTransform& rect, glm::vec2 anchoredPosition, float duration) {
    return valueTween<glm::vec2>(
        tweens, rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](glm::vec2 p) { rect.setAnchoredPosition(p); }, anchoredPosition, duration);
}

Tween& SizeTo(Tweens& tweens, RectTransform& rect, glm::vec2 sizeDelta, float duration) {
    return valueTween<glm::vec2>(
        tweens, rect, [&rect] { return rect.sizeDelta; }, [&rect](glm::vec2 s) { rect.sizeDelta = s; },
        sizeDelta, duration);
}

Tween& ScaleTo(Tweens& tweens, RectTransform& rect, glm::vec3 scale, float duration) {
    return ScaleTo(tweens, rect.transform(), scale, duration);
}

Tween& LocalMoveXTo(Tweens& tweens, RectTransform& rect, float localX, float duration) {
    return LocalMoveXTo(tweens, rect.transform(), localX, duration);
}

// Transform tweens go by the transform's address, so they need a Kill of their own. The loop then
// takes each component in the object's list, whether or not it belongs to the UI.
void KillTweensOf(Tweens& tweens, SceneObject& object) {
    tweens.Kill(&object.transform());
    for (const auto& component : object.components())
        tweens.Kill(component.get());
}

} // namespace engine
