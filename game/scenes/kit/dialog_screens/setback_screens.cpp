// The screens that stop the player short of the goal: time over, drowning, a wrecked vehicle, and the
// health refill offer.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/Drowned_Dialog.h"
#include "game/dialogs/IncreaseHealth.h"
#include "game/dialogs/Repair_Dialog.h"
#include "game/dialogs/TimeOver_Dialog.h"
#include "game/scenes/kit/dialog_screens/dialog_screens.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"

namespace in_game_dialogs::screens {
namespace {

using ui_kit::Centre;
namespace colour = ui_kit::colour;

constexpr float kButtonWidth = 220;

// Restart and menu, side by side at height y (after `before` other buttons of the row).
void restartAndMenu(engine::SceneObject* parent, engine::SceneObject* dialog, const char* type, float y,
                    int before = 0) {
    // With `before` 0 the centres are -122 and 122. With `before` 1 the row has three places, and
    // these two take 0 and 244, leaving -244 free. The caller fills the free places itself and
    // must use kButtonWidth and the default gap, or the row becomes uneven.
    const int count = before + 2;
    const float w = kButtonWidth;
    Bound(ui_kit::Primary(ui_kit::Button(parent, "Restart", Centre({RowX(before, count, w), y}, {w, 84}),
                                         "Restart", colour::go)),
          dialog, type);
    Bound(ui_kit::Button(parent, "GoToMenu", Centre({RowX(before + 1, count, w), y}, {w, 84}), "Menu",
                         colour::calm),
          dialog, type);
}

} // namespace

engine::SceneObject* BuildTimeOver(engine::SceneObject& canvas) {
    Screen s = MakeScreen(canvas, kTimeOver, {820, 520}, 0.3f);
    // The component is needed only for this one field, so no pointer to it is kept. The rect is
    // what it scales up from the 0.3 start.
    s.root->AddComponent<TimeOver_Dialog>()->backGroundRectTrans = s.panelRect();
    ui_kit::Label(TitleStrip(s.panel, colour::stop), "Title", ui_kit::Fill(), "TIME OVER", 44, colour::ink);
    ui_kit::Picture(s.panel, "Icon", Centre({0, 110}, {100, 100}), colour::accent, "ring");
    ui_kit::Label(s.panel, "Message", Centre({0, 20}, {760, 44}), "The clock ran out before the delivery.",
                  30);
    // The extra time is written out both here and on the button below, so the two texts have to be
    // changed together.
    ui_kit::Label(s.panel, "Offer", Centre({0, -30}, {760, 40}), "Watch a video to get 2:10 more.", 26,
                  colour::money);
    // Takes the first of three places, at x -244, with the same width and height on the panel as
    // the pair that restartAndMenu adds next.
    Bound(ui_kit::Button(s.panel, "WatchAd", Centre({RowX(0, 3, kButtonWidth), -150}, {kButtonWidth, 84}),
                         "+2:10", colour::accent),
          s.root, "TimeOver_Dialog");
    // The 1 stands for the WatchAd button already placed in this row.
    restartAndMenu(s.panel, s.root, "TimeOver_Dialog", -150, 1);
    return s.root;
}

engine::SceneObject* BuildDrowned(engine::SceneObject& canvas) {
    // This panel is 700 wide. Three buttons of 200 span 648 and fit, while the 220 ones of
    // restartAndMenu would span 708, so this dialog places its own row at -224, 0 and 224.
    Screen s = MakeScreen(canvas, kDrowned, {700, 440}, 0.3f);
    s.root->AddComponent<Drowned_Dialog>()->backGroundRectTrans = s.panelRect();
    ui_kit::Label(TitleStrip(s.panel, colour::calm), "Title", ui_kit::Fill(), "DROWNED", 44, colour::ink);
    ui_kit::Label(s.panel, "Message", Centre({0, 60}, {640, 44}), "Your vehicle sank in deep water.", 30);
    ui_kit::Label(s.panel, "Offer", Centre({0, 10}, {640, 40}),
                  "Watch a video to start again from the start point.", 24, colour::money);
    // The name "WatchAd" is what reaches Drowned_Dialog through Bound; "Respawn" is only the text
    // the player sees.
    Bound(ui_kit::Button(s.panel, "WatchAd", Centre({RowX(0, 3, 200), -120}, {200, 84}), "Respawn",
                         colour::accent),
          s.root, "Drowned_Dialog");
    Bound(ui_kit::Primary(ui_kit::Button(s.panel, "Restart", Centre({RowX(1, 3, 200), -120}, {200, 84}),
                                         "Restart", colour::go)),
          s.root, "Drowned_Dialog");
    Bound(
        ui_kit::Button(s.panel, "GoToMenu", Centre({RowX(2, 3, 200), -120}, {200, 84}), "Menu", colour::calm),
        s.root, "Drowned_Dialog");
    return s.root;
}

// bg2, the repair offer, shows on opening; declining it shows bg1, the plain failure panel.
engine::SceneObject* BuildRepair(engine::SceneObject& canvas) {
    Screen s = MakeScreen(canvas, kRepair, {700, 440}, 0.3f);
    auto* dialog = s.root->AddComponent<Repair_Dialog>();
    dialog->backGroundRectTrans = s.panelRect();
    ui_kit::Label(TitleStrip(s.panel, colour::stop), "Title", ui_kit::Fill(), "VEHICLE WRECKED", 44,
                  colour::ink);

    // The offer and the declined view both fill the panel and take turns. The title strip is
    // outside both groups, so it stays when they are swapped.
    engine::SceneObject* offer = ui_kit::Group(s.panel, "RepairOffer", ui_kit::Fill());
    ui_kit::Picture(offer, "Icon", Centre({0, 76}, {80, 80}), colour::accent, "wheel");
    ui_kit::Label(offer, "Message", Centre({0, 10}, {640, 44}), "Your vehicle is badly damaged.", 30);
    ui_kit::Label(offer, "Offer", Centre({0, -36}, {640, 40}), "A video to repair it starts in a moment.", 24,
                  colour::money);
    engine::SceneObject* no =
        ui_kit::Button(offer, "No", Centre({0, -130}, {260, 80}), "No Thanks", colour::stop);
    // The button's name, "No", is not the method to call, so the binding names Cancel directly.
    ui_kit::Bind(no, "Repair_Dialog Cancel", s.root);
    dialog->bg2 = offer;

    engine::SceneObject* failed = ui_kit::Group(s.panel, "RepairDeclined", ui_kit::Fill());
    ui_kit::Label(failed, "Message", Centre({0, 40}, {640, 44}),
                  "Restart the mission or go back to the menu.", 28);
    // The buttons are children of the declined view, so they appear and vanish with it, but their
    // presses go to the root, where Repair_Dialog sits. With no button before them they are
    // centred at -122 and 122.
    restartAndMenu(failed, s.root, "Repair_Dialog", -110);
    // The offer is left active and this view is not, so exactly one of them shows when the root is
    // first activated.
    failed->SetActive(false);
    dialog->bg1 = failed;
    return s.root;
}

// It does not pause the game, so it closes with a plain button of its own.
engine::SceneObject* BuildIncreaseHealth(engine::SceneObject& canvas) {
    // Default scale and alpha, so the dialog appears at once with no entrance animation, and the
    // component is given no panel rect.
    Screen s = MakeScreen(canvas, kIncreaseHealth, {640, 400});
    s.root->AddComponent<IncreaseHealth>();
    ui_kit::Label(TitleStrip(s.panel, colour::go), "Title", ui_kit::Fill(), "REFILL HEALTH", 44, colour::ink);
    ui_kit::Picture(s.panel, "Icon", Centre({0, 60}, {80, 80}), colour::go, "plus");
    ui_kit::Label(s.panel, "Message", Centre({0, -10}, {600, 44}), "Watch a video to restore full health.",
                  28);
    // Only this button reports to IncreaseHealth; the close button next to it never reaches the
    // component.
    Bound(ui_kit::Button(s.panel, "WatchAd", Centre({RowX(0, 2, 220), -110}, {220, 80}), "Watch Video",
                         colour::accent),
          s.root, "IncreaseHealth");
    // The listener runs long after this function has returned, so it must copy the root pointer
    // and not refer to the local `s`. The button lives under the root, so the pointer is meant to
    // stay valid for as long as the button can be pressed.
    engine::SceneObject* root = s.root;
    ui_kit::Button(s.panel, "Close", Centre({RowX(1, 2, 220), -110}, {220, 80}), "Close", colour::calm)
        ->GetComponent<engine::Button>()
        ->AddListener([root] { root->SetActive(false); });
    return s.root;
}

} // namespace in_game_dialogs::screens
