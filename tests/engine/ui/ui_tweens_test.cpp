/*
 * Checks that tweens on UI components reach their exact end values, can be stopped for one object,
 * and end when their target is destroyed. The tests start tweens through the world's Tweens, step
 * the scene by whole frames and then read the components back. Nothing moves between frames, so
 * the seconds run must exceed a tween's length before its end value can be expected.
 */
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::UiScene;

void runSeconds(UiScene& ui, float seconds) {
    for (int i = 0; i < FramesIn(seconds); ++i)
        ui.Frame();
}

TEST(UiTweens, EachLandsExactlyOnItsEndValue) {
    UiScene ui;
    SceneObject* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    auto* text = ui.world.CreateObject("Label", panel)->AddComponent<Text>();
    auto* rect = panel->GetComponent<RectTransform>();
    Tweens& tweens = TweensOf(ui.world);
    // Red, so that a fade that touched more than the alpha would show.
    image->color = {1, 0, 0, 1};

    FadeTo(tweens, *group, 0.25f, 0.5f);
    FadeTo(tweens, *image, 0.3f, 0.5f);
    ColourTo(tweens, *text, {0, 1, 0, 0.5f}, 0.5f);
    // This tween and the next two run on the same rect at the same time, each on its own property,
    // and none may replace another.
    AnchorPosTo(tweens, *rect, {120, -40}, 0.5f);
    SizeTo(tweens, *rect, {300, 50}, 0.5f);
    ScaleTo(tweens, *rect, {1.5f, 1.5f, 1}, 0.5f);
    runSeconds(ui, 0.25f);
    EXPECT_GT(group->alpha, 0.25f) << "half-way, still fading";
    EXPECT_LT(group->alpha, 1.0f);
    // That makes about 0.55 s in all, past the 0.5 s of every tween here. The checks below allow
    // no tolerance, so the last step has to write the end value itself.
    runSeconds(ui, 0.3f);

    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 0.3f)) << "only the alpha of the image moved";
    EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(120, -40));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(300, 50));
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.5f, 1.5f, 1));
}

TEST(UiTweens, KillTweensOfStopsEveryTweenOfTheObjectAndNoOther) {
    UiScene ui;
    SceneObject* badge = ui.Element("Badge", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    SceneObject* other = ui.Element("Other", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* group = badge->AddComponent<CanvasGroup>();
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    Tweens& tweens = TweensOf(ui.world);
    ScaleTo(tweens, *badge->GetComponent<RectTransform>(), glm::vec3(1.3f), 0.3f).SetLoopsPingPong();
    FadeTo(tweens, *group, 0.0f, 1.0f);
    FadeTo(tweens, *otherGroup, 0.0f, 1.0f);
    runSeconds(ui, 0.1f);

    // The scale tween was started on the RectTransform and the fade on the CanvasGroup, yet both
    // must be found through the object that holds them. The ping-pong would otherwise go on moving
    // the scale for good.
    KillTweensOf(tweens, *badge);
    const glm::vec3 scale = badge->transform().localScale();
    const float alpha = group->alpha;
    // With the 0.1 s before, this outlasts the other object's 1 s fade, which must therefore have
    // reached 0.
    runSeconds(ui, 1.0f);

    EXPECT_EQ(badge->transform().localScale(), scale);
    EXPECT_EQ(group->alpha, alpha);
    EXPECT_EQ(otherGroup->alpha, 0.0f);
}

TEST(UiTweens, ATweenDiesWithItsComponent) {
    UiScene ui;
    SceneObject* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    FadeTo(TweensOf(ui.world), *panel->AddComponent<CanvasGroup>(), 0.0f, 1.0f);
    // One frame first, so the tween is already under way when its target goes.
    ui.Frame();
    ui.world.Destroy(panel);
    runSeconds(ui, 1.0f); // under the sanitizer a write to the destroyed group would be caught here
    // The tween has to be removed, not just skipped while it waits for its end.
    EXPECT_EQ(TweensOf(ui.world).count(), 0u);
}

} // namespace
} // namespace engine
