// Counts heap allocations made through operator new by this test program, to check that a frame of a
// busy menu that changes nothing new costs no allocation: layout, draw list, text runs, animator and
// the sound mix. (Its own program, so the counting operator new does not replace the sanitizer's in the
// other UI tests.)
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UiIdleFrame, ABusyMenuFrameAllocatesNothing) {
    testing::UiScene ui;
    for (int i = 0; i < 25; ++i) {
        SceneObject* row =
            ui.Element("Row" + std::to_string(i), nullptr, {0.5f, 1}, {0, -40.0f * float(i)}, {900, 36});
        row->AddComponent<CanvasGroup>()->alpha = 0.9f;
        row->AddComponent<Image>()->sprite = NamedSprite("panel");
        row->AddComponent<Button>()->AddListener([] {});
        SceneObject* label = ui.Element("Label", row, {0, 0.5f}, {20, 0}, {600, 30});
        label->AddComponent<Text>()->text =
            "Mission " + std::to_string(i) + ": reward <color=green>500$</color>";
        SceneObject* icon = ui.Element("Lock", row, {1, 0.5f}, {-20, 0}, {30, 30});
        icon->AddComponent<Image>()->fillMethod = FillMethod::Radial360;
    }
    SceneObject* badge = ui.Element("Badge", nullptr, {1, 1}, {-60, -60}, {80, 80});
    badge->AddComponent<Image>();
    ScaleTo(TweensOf(ui.world), badge->transform(), glm::vec3(1.3f), 0.3f).SetLoopsPingPong();
    auto clip = std::make_shared<AnimationClip>();
    clip->Scale("", {{0, glm::vec3(1)}, {0.5f, glm::vec3(1.1f)}}).Looping();
    auto controller = std::make_shared<AnimatorController>("idle_pulse");
    controller->AddState("Pulse", clip);
    badge->AddComponent<Animator>()->SetController(controller);
    auto* hum = badge->AddComponent<AudioSource>();
    hum->clip = ClipLibrary::Find("engine_hum");
    hum->loop = true;
    hum->Play();

    std::vector<UiDrawItem> items;
    std::vector<TextRun> runs;
    auto frame = [&] {
        ui.Frame();
        UiOf(ui.world).CollectDrawList(items);
        for (const UiDrawItem& item : items)
            if (item.text) item.text->Runs(runs);
    };
    for (int i = 0; i < 5; ++i)
        frame(); // warm up: lists grow to their size once

    ASSERT_GT(items.size(), 75u);
    EXPECT_EQ(test_support::AllocationsDuring([&] {
                  for (int i = 0; i < 60; ++i)
                      frame();
              }),
              0);
    EXPECT_TRUE(hum->isPlaying());
}

TEST(UiIdleFrame, TheCounterSeesAllocations) {
    // Without this the test above would also pass if the counting operator new were bypassed.
    std::vector<TextRun> runs;
    EXPECT_GT(test_support::AllocationsDuring([&] {
                  ParseRichText("a fairly long <b>rich</b> text, longer than any small buffer", {}, runs);
              }),
              0);
}

} // namespace
} // namespace engine
