// The screens that close a level: transport and parking completion, and failure.
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dialogs/MissionCompleted_Dialog.h"
#include "game/dialogs/MissionCompleted_Dialog_2.h"
#include "game/dialogs/MissionFailed_Dialog.h"
#include "game/scenes/kit/dialog_screens/dialog_screens.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"

namespace in_game_dialogs::screens {
namespace {

using ui_kit::Centre;
namespace colour = ui_kit::colour;

constexpr glm::vec2 kCompletePanel{820, 560};
// Three of these with the default gap of 24 span 738, which fits the 780 wide button group on the
// completion dialogs.
constexpr float kButtonWidth = 230;

// The store's review prompt rides on the completion dialogs when the game has one; it waits disabled
// until the dialog asks for it.
void addInAppReview(engine::SceneObject* dialog) {
    // The component is found by name at run time, so this file needs no header for it. If the type
    // is not registered, or has no way to be added, the dialog is simply built without it.
    const engine::TypeInfo* review = engine::Registry::Find("InAppReview");
    if (!review || !review->addTo) return;
    // Only the component is disabled, not the object it sits on, so the rest of the dialog works
    // as usual.
    review->addTo(*dialog)->setEnabled(false);
}

void stars(engine::SceneObject* panel) {
    for (int i = 0; i < 3; ++i) {
        // The middle star sits 12 higher: the three centres are (-120, 120), (0, 132) and (120,
        // 120).
        const float lift = i == 1 ? 12.0f : 0.0f;
        ui_kit::Picture(panel, "Star" + std::to_string(i + 1),
                        Centre({RowX(i, 3, 90, 30), 120 + lift}, {90, 90}), colour::money, "star");
    }
}

engine::Text* textOf(engine::SceneObject* label) { return label->GetComponent<engine::Text>(); }

// The three result buttons, shown instead of the countdown line when the remote switch asks for them.
engine::SceneObject* completePanel(engine::SceneObject* panel, engine::SceneObject* dialog,
                                   const char* type) {
    // The group carries the height, so its buttons use y 0, and one SetActive call shows or hides
    // all three. They are parented to this group but bound to the dialog's root, where the
    // component is.
    engine::SceneObject* buttons = ui_kit::Group(panel, "CompletePanel", Centre({0, -200}, {780, 100}));
    const float w = kButtonWidth;
    // Both completion dialogs use these buttons, and `type` decides which class receives the
    // presses. It must name the component that the caller added to `dialog`. The centres come out
    // at -254, 0 and 254.
    Bound(ui_kit::Button(buttons, "GoToMenu", Centre({RowX(0, 3, w), 0}, {w, 84}), "Menu", colour::calm),
          dialog, type);
    Bound(ui_kit::Button(buttons, "WatchVideoAd", Centre({RowX(1, 3, w), 0}, {w, 84}), "Double Reward",
                         colour::accent, 26),
          dialog, type);
    Bound(ui_kit::Primary(
              ui_kit::Button(buttons, "Next", Centre({RowX(2, 3, w), 0}, {w, 84}), "Next", colour::go)),
          dialog, type);
    buttons->SetActive(false);
    return buttons;
}

} // namespace

engine::SceneObject* BuildMissionComplete(engine::SceneObject& canvas) {
    // Starts at full scale but alpha 0, since this dialog fades in instead of growing; that is why
    // no panel rect is handed to the component.
    Screen s = MakeScreen(canvas, kMissionComplete, kCompletePanel, 1.0f, 0.0f);
    auto* dialog = s.root->AddComponent<MissionCompleted_Dialog>();
    addInAppReview(s.root);
    ui_kit::Label(TitleStrip(s.panel, colour::go), "Title", ui_kit::Fill(), "MISSION COMPLETE", 44,
                  colour::ink);
    stars(s.panel);
    ui_kit::Label(s.panel, "RewardCaption", Centre({-180, 50}, {320, 40}), "Reward", 28);
    // "0$" is only a starting text. The component gets the text object and can replace it with the
    // real reward.
    dialog->youEarnedText =
        textOf(ui_kit::Label(s.panel, "YouEarned", Centre({-180, 0}, {320, 64}), "0$", 52, colour::money));
    // Two columns, centred at -180 and 180 and 320 wide, cover -340 to -20 and 20 to 340, so
    // reward and time never overlap.
    ui_kit::Label(s.panel, "TimeCaption", Centre({180, 50}, {320, 40}), "Time Left", 28);
    dialog->timeText = textOf(ui_kit::Label(s.panel, "TimeLeft", Centre({180, 0}, {320, 64}), "00:00", 52));
    // This line belongs to the panel and not to the button group, so it can show while the buttons
    // are hidden.
    dialog->NextLevelLoadingText =
        textOf(ui_kit::Label(s.panel, "NextLevelLoading", Centre({0, -100}, {740, 44}), "", 30));
    dialog->CompletePanel = completePanel(s.panel, s.root, "MissionCompleted_Dialog");
    return s.root;
}

engine::SceneObject* BuildParkingComplete(engine::SceneObject& canvas) {
    // Same layout as the transport version without the time column, so the reward is centred at x
    // 0 and may be 400 wide. The component is a different class, and the name given to
    // completePanel has to follow it.
    Screen s = MakeScreen(canvas, kParkingComplete, kCompletePanel, 1.0f, 0.0f);
    auto* dialog = s.root->AddComponent<MissionCompleted_Dialog_2>();
    addInAppReview(s.root);
    ui_kit::Label(TitleStrip(s.panel, colour::go), "Title", ui_kit::Fill(), "LEVEL COMPLETE", 44,
                  colour::ink);
    stars(s.panel);
    ui_kit::Label(s.panel, "RewardCaption", Centre({0, 50}, {400, 40}), "Reward", 28);
    dialog->youEarnedText =
        textOf(ui_kit::Label(s.panel, "YouEarned", Centre({0, 0}, {400, 64}), "0$", 52, colour::money));
    dialog->NextLevelLoadingText =
        textOf(ui_kit::Label(s.panel, "NextLevelLoading", Centre({0, -100}, {740, 44}), "", 30));
    dialog->CompletePanel = completePanel(s.panel, s.root, "MissionCompleted_Dialog_2");
    return s.root;
}

// The rewarded skip always opens the next parking level, so only the parking scene offers it.
engine::SceneObject* BuildMissionFailed(engine::SceneObject& canvas, bool offersSkip) {
    Screen s = MakeScreen(canvas, kMissionFailed, {820, 520}, 0.3f);
    auto* dialog = s.root->AddComponent<MissionFailed_Dialog>();
    // The panel starts at 0.3 of its size, so the component needs its rect to scale it in.
    dialog->backGroundRectTrans = s.panelRect();
    ui_kit::Label(TitleStrip(s.panel, colour::stop), "Title", ui_kit::Fill(), "MISSION FAILED", 44,
                  colour::ink);
    ui_kit::Picture(s.panel, "Icon", Centre({0, 110}, {110, 110}), colour::stop, "cross");
    ui_kit::Label(s.panel, "Message", Centre({0, 10}, {740, 50}), "Better luck next time!", 32);
    // The count moves the whole row, not just its end: with two buttons the centres are -127 and
    // 127, with three they are -254, 0 and 254. Menu and Restart keep indices 0 and 1 in both
    // cases.
    const int count = offersSkip ? 3 : 2;
    const float w = kButtonWidth;
    Bound(
        ui_kit::Button(s.panel, "GoToMenu", Centre({RowX(0, count, w), -150}, {w, 84}), "Menu", colour::calm),
        s.root, "MissionFailed_Dialog");
    Bound(ui_kit::Primary(ui_kit::Button(s.panel, "Restart", Centre({RowX(1, count, w), -150}, {w, 84}),
                                         "Restart", colour::go)),
          s.root, "MissionFailed_Dialog");
    // Index 2 exists only when count is 3, so this test has to agree with the one that sets count.
    if (offersSkip)
        Bound(ui_kit::Button(s.panel, "WatchAd", Centre({RowX(2, count, w), -150}, {w, 84}), "Skip Level",
                             colour::accent),
              s.root, "MissionFailed_Dialog");
    return s.root;
}

} // namespace in_game_dialogs::screens
