/*
 * Checks how anchors, pivots, sizes and the screen resolution become positions, and how the draw
 * list and group alphas follow from them. The scene tests build a few elements with UiScene, then
 * lay out, step frames or collect the draw list, and compare with values worked out by hand.
 * Canvas-local positions count from the canvas centre and world positions from the screen's bottom
 * left, both with y up; draw items count from the window's top left with y down. Without a resize
 * one canvas unit is one pixel on a 1280 x 720 screen.
 */
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::UiScene;

// Compares x and y only, within a thousandth of a unit, because the layout works in floats. A
// failure is reported at the lines in here, so the text in what has to tell which check it came
// from.
void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CanvasScale, BlendsTheWidthAndHeightRatios) {
    const glm::vec2 reference{1280, 720};
    EXPECT_FLOAT_EQ(CanvasScale({1280, 720}, reference, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScale({2560, 1440}, reference, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScale({640, 360}, reference, 0.5f), 0.5f);
    // A wide phone: twice the width, the same height. Width-only gives 2, height-only 1, half-way the
    // geometric mean.
    EXPECT_FLOAT_EQ(CanvasScale({2560, 720}, reference, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScale({2560, 720}, reference, 1.0f), 1.0f);
    // The ratios are 2560/1280 = 2 and 720/720 = 1. Half-way gives sqrt(2 * 1), about 1.414, where
    // a plain average would give 1.5.
    EXPECT_NEAR(CanvasScale({2560, 720}, reference, 0.5f), std::sqrt(2.0f), 1e-5f);
}

TEST(RectTransform, AnchorsPlaceElementsAgainstTheParentRectangle) {
    UiScene ui;
    ui.Resize({1280, 720});
    SceneObject* corner = ui.Element("Corner", nullptr, {1, 1}, {-50, -40}, {100, 80}); // top-right badge
    SceneObject* bar = ui.world.CreateObject("Bar", ui.canvas);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    barRect->pivot = {0.5f, 0};
    barRect->sizeDelta = {-20, 60}; // full width less 10 each side, 60 high, on the bottom edge
    UiOf(ui.world).Layout();

    // A rect is measured from the element's own pivot, here its centre, so 100 x 80 runs from
    // -50,-40 to 50,40 wherever the element sits.
    EXPECT_EQ(corner->GetComponent<RectTransform>()->rect(), (Rect{{-50, -40}, {50, 40}}));
    expectNear(corner->transform().localPosition(), {640 - 50, 360 - 40}, "the badge sits in the corner");
    expectNear(corner->transform().position(), {1280 - 50, 720 - 40}, "world positions are screen pixels");
    // The anchors span the parent's 1280 units and sizeDelta adds -20, which leaves 1260, or 630
    // each side of the middle pivot. The pivot is at the bottom, so y runs from 0 to 60.
    EXPECT_EQ(barRect->rect(), (Rect{{-630, 0}, {630, 60}}));
    expectNear(bar->transform().localPosition(), {0, -360}, "the bar's pivot is on the bottom edge");
}

TEST(RectTransform, AParentResizeKeepsAnchoredPositionsAndMovesTheTransform) {
    UiScene ui;
    SceneObject* corner = ui.Element("Corner", nullptr, {1, 1}, {-50, -40}, {100, 80});
    UiOf(ui.world).Layout();
    // The same physical layout on a wider screen: 2560 x 720 scales by sqrt 2, the canvas is wider in units.
    ui.Resize({2560, 720});
    UiOf(ui.world).Layout();

    const Canvas* canvas = ui.canvas->GetComponent<Canvas>();
    const glm::vec2 size = canvas->size();
    auto* rect = corner->GetComponent<RectTransform>();
    expectNear(rect->anchoredPosition(), {-50, -40}, "anchored position is kept");
    // With a scale of about 1.414 the canvas is some 1810 x 509 units, so the badge lies near 855,
    // 215 from the centre. In pixels the same offset grows to about 71 x 57 from the corner.
    expectNear(corner->transform().localPosition(), size * 0.5f - glm::vec2(50, 40), "still in the corner");
    expectNear(corner->transform().position(),
               glm::vec2(2560, 720) - glm::vec2(50, 40) * canvas->scaleFactor(), "in screen pixels");
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    UiScene ui;
    SceneObject* panel = ui.Element("Panel", nullptr, {0, 0.5f}, {200, 0}, {300, 300});
    auto* rect = panel->GetComponent<RectTransform>();
    UiOf(ui.world).Layout();
    ASSERT_NEAR(panel->transform().localPosition().x, -640 + 200, 1e-3f);

    // A slide written through the Transform (the panel slides left over half a second).
    LocalMoveXTo(TweensOf(ui.world), panel->transform(), -900, 0.5f);
    // The 20 frames have to cover the whole 0.5 s slide, at least 25 ms each, or the exact end
    // value below is not reached.
    for (int i = 0; i < 20; ++i)
        ui.Frame();
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, -900.0f) << "the layout does not undo the slide";
    // The anchor is the left edge at -640, so a local x of -900 reads as -260 from the anchor.
    // Setting 10 the other way gives -640 + 10 = -630.
    expectNear(rect->anchoredPosition(), {-900 + 640, 0}, "the anchored view follows");

    rect->setAnchoredPosition({10, 20});
    expectNear(panel->transform().localPosition(), {-630, 20}, "and the Transform follows the anchored view");
}

TEST(UiDrawList, GivesWindowPixelsInDrawOrderWithCanvasGroupAlpha) {
    UiScene ui;
    ui.Resize({640, 360}); // half the reference: everything at half size
    SceneObject* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel->AddComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1.0f};
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* label =
        ui.Element("Label", panel, {0, 1}, {10, -10}, {100, 40}); // top-left inside the panel
    auto* text = label->AddComponent<Text>();
    text->color = {1, 1, 1, 0.8f};
    auto* labelGroup = label->AddComponent<CanvasGroup>();
    labelGroup->alpha = 0.5f;
    // With the pivot at the top left, the offset 10, -10 places the label's top-left corner
    // instead of its centre. The corner checks below count on that.
    label->GetComponent<RectTransform>()->pivot = {0, 1};
    SceneObject* hidden = ui.Element("Hidden", panel, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // This object and the faded one both carry an image, so when they are missing from the list it
    // is because of their state and not for want of something to draw.
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    SceneObject* faded = ui.Element("Faded", panel, {0.5f, 0.5f}, {0, 0}, {10, 10});
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    faded->AddComponent<Image>();

    std::vector<UiDrawItem> items;
    UiOf(ui.world).CollectDrawList(items);

    ASSERT_EQ(items.size(), 2u) << "the inactive and the fully faded branches are left out";
    const UiDrawItem& back = items[0];
    EXPECT_EQ(back.object, panel);
    EXPECT_EQ(back.kind, UiDrawItem::Kind::image);
    // At scale 0.5 the 400 x 200 panel covers 200 x 100 pixels about the window centre 320, 180,
    // which gives 220 to 420 across and 130 to 230 down.
    expectNear(back.bounds.min, {220, 130}, "panel top-left in window pixels");
    expectNear(back.bounds.max, {420, 230}, "panel bottom-right");
    EXPECT_FLOAT_EQ(back.colour.a, 0.5f);
    EXPECT_FLOAT_EQ(back.pixelScale, 0.5f);

    const UiDrawItem& front = items[1];
    EXPECT_EQ(front.text, text);
    expectNear(front.corners[0], {220 + 5, 130 + 5}, "label top-left, 10 units in from the panel's corner");
    expectNear(front.corners[2], {220 + 55, 130 + 25}, "label bottom-right");
    // The item's alpha holds the groups alone, 0.5 * 0.5. The text's own 0.8 comes in only through
    // colour.a, which ends at 0.2.
    EXPECT_FLOAT_EQ(front.alpha, 0.25f) << "the group alphas multiply";
    EXPECT_FLOAT_EQ(front.colour.a, 0.8f * 0.25f);

    labelGroup->ignoreParentGroups = true;
    // The same vector is passed again and has to be refilled, not appended to: items[1] would
    // otherwise still be the old label with 0.25.
    UiOf(ui.world).CollectDrawList(items);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f) << "a group that ignores its parents starts afresh";
}

TEST(UiDrawList, RotationAndScaleTurnTheCornersAboutThePivot) {
    UiScene ui;
    SceneObject* arrow = ui.Element("Arrow", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 20});
    arrow->AddComponent<Image>();
    arrow->transform().setLocalEulerAngles({0, 0, 90});
    arrow->transform().setLocalScale({2, 1, 1});

    std::vector<UiDrawItem> items;
    UiOf(ui.world).CollectDrawList(items);

    ASSERT_EQ(items.size(), 1u);
    // 200 x 20 after scaling, then turned a quarter: 20 wide and 200 high about the screen centre.
    expectNear(items[0].bounds.min, {640 - 10, 360 - 100}, "bounds min");
    expectNear(items[0].bounds.max, {640 + 10, 360 + 100}, "bounds max");
}

TEST(UiDrawList, CanvasesDrawBySortingOrder) {
    UiScene ui;
    ui.Element("Below", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    SceneObject* overlay = ui.world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* top = ui.Element("Top", overlay, {0.5f, 0.5f}, {0, 0}, {10, 10});
    top->AddComponent<Image>();
    // The order changes after the elements exist, so a list sorted by the value from setup would
    // still put Top last. Creation order would do the same, since this canvas was made second.
    overlay->GetComponent<Canvas>()->sortingOrder = -1; // now below the first canvas

    std::vector<UiDrawItem> items;
    UiOf(ui.world).CollectDrawList(items);

    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object, top);
    EXPECT_EQ(items[1].object->name(), "Below");
}

TEST(CanvasGroup, EffectiveAlphaMultipliesUpTheChain) {
    World w;
    SceneObject* root = w.CreateObject("Root");
    SceneObject* middle = w.CreateObject("Middle", root);
    SceneObject* leaf = w.CreateObject("Leaf", middle);
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* mid = middle->AddComponent<CanvasGroup>();
    mid->alpha = 0.4f;
    leaf->AddComponent<CanvasGroup>()->alpha = 0.5f;

    // All three groups count, the leaf's own included: 0.5 * 0.4 * 0.5 = 0.1. Without the middle
    // one it is 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(EffectiveAlpha(*leaf), 0.1f);
    mid->setEnabled(false);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*leaf), 0.25f) << "a disabled group counts for nothing";
    mid->setEnabled(true);
    mid->ignoreParentGroups = true;
    // The middle group's own alpha still applies and only the root's is cut off: 0.5 * 0.4 = 0.2.
    // An object with no group in its chain gets 1.
    EXPECT_FLOAT_EQ(EffectiveAlpha(*leaf), 0.2f) << "the chain stops at a group that ignores its parents";
    EXPECT_FLOAT_EQ(EffectiveAlpha(*w.CreateObject("Loose")), 1.0f);
}

} // namespace
} // namespace engine
