// The in-play panels: pause, fuel station and the objective banner.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/VideoRewarded_Ad.h"
#include "game/dialogs/FuelDialog_Script.h"
#include "game/dialogs/GamePaused_Dialog.h"
#include "game/dialogs/Objective_Dialog.h"
#include "game/scenes/kit/dialog_screens/dialog_screens.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"

namespace in_game_dialogs::screens {
namespace {

using ui_kit::Centre;
namespace colour = ui_kit::colour;

engine::Text* textOf(engine::SceneObject* label) { return label->GetComponent<engine::Text>(); }

// The rewarded-video panel that the fuel dialog's "FreeCash" opens.
engine::SceneObject* buildFreeCash(engine::SceneObject& canvas) {
    // The panel is a child of the canvas, not of the fuel dialog, so closing the fuel dialog does
    // not hide it.
    Screen s = MakeScreen(canvas, "FreeCashDialog", {600, 380});
    auto* offer = s.root->AddComponent<VideoRewarded_Ad>();
    ui_kit::Label(TitleStrip(s.panel, colour::accent), "Title", ui_kit::Fill(), "FREE CASH", 44, colour::ink);
    ui_kit::Label(s.panel, "Message", Centre({0, 50}, {560, 44}), "Watch a video to earn 1000$.", 28);
    // The label starts empty and the component keeps a reference to its text, so the total can be
    // written in later.
    offer->Rewardearinig =
        textOf(ui_kit::Label(s.panel, "Total", Centre({0, 0}, {560, 40}), "", 28, colour::money));
    // Two buttons of 220 with the default gap of 24 span 464, so their centres are at -122 and
    // 122.
    engine::SceneObject* watch = ui_kit::Button(s.panel, "Watch", Centre({RowX(0, 2, 220), -110}, {220, 80}),
                                                "Watch Video", colour::accent);
    // The object names here differ from the methods they call ("Watch" runs ShowRewardedAd), so
    // each binding names its method in full. The target is the root, because that is where the
    // component sits.
    ui_kit::Bind(watch, "VideoRewarded_Ad ShowRewardedAd", s.root);
    engine::SceneObject* close =
        ui_kit::Button(s.panel, "Close", Centre({RowX(1, 2, 220), -110}, {220, 80}), "Close", colour::calm);
    ui_kit::Bind(close, "VideoRewarded_Ad Close", s.root);
    return s.root;
}

engine::SceneObject* objectivePanel(engine::SceneObject* banner, const char* name, const char* sprite) {
    // Each panel fills the whole banner, so two of them on one banner cover the same area, and the
    // dialog component needs a reference to each to choose between them.
    engine::SceneObject* panel = ui_kit::Panel(banner, name, ui_kit::Fill(), colour::panel);
    ui_kit::Picture(panel, "Icon", ui_kit::At({0, 0.5f}, {70, 0}, {80, 80}), colour::accent, sprite);
    return panel;
}

} // namespace

engine::SceneObject* BuildPause(engine::SceneObject& canvas) {
    Screen s = MakeScreen(canvas, kPaused, {640, 600}, 0.3f);
    auto* dialog = s.root->AddComponent<GamePaused_Dialog>();
    // The panel starts at scale 0.3, and this reference is what lets the dialog component grow it
    // to full size.
    dialog->backGroundRectTrans = s.panelRect();
    ui_kit::Label(TitleStrip(s.panel, colour::calm), "Title", ui_kit::Fill(), "PAUSED", 44, colour::ink);
    const char* type = "GamePaused_Dialog";
    // Bound passes on the object's name, not its label, so "Resume", "Restart", "Settings" and
    // "GoToMenu" must stay as the dialog class expects them, while the visible text ("Menu" for
    // "GoToMenu") can change freely. The buttons are 84 high and 100 apart, which leaves 16
    // between them.
    Bound(
        ui_kit::Primary(ui_kit::Button(s.panel, "Resume", Centre({0, 140}, {360, 84}), "Resume", colour::go)),
        s.root, type);
    Bound(ui_kit::Button(s.panel, "Restart", Centre({0, 40}, {360, 84}), "Restart", colour::accent), s.root,
          type);
    Bound(ui_kit::Button(s.panel, "Settings", Centre({0, -60}, {360, 84}), "Settings", colour::calm), s.root,
          type);
    Bound(ui_kit::Button(s.panel, "GoToMenu", Centre({0, -160}, {360, 84}), "Menu", colour::calm), s.root,
          type);
    return s.root;
}

engine::SceneObject* BuildFuel(engine::SceneObject& canvas) {
    // No start scale or alpha is given, so this dialog appears at full size and fully opaque as
    // soon as it is activated.
    Screen s = MakeScreen(canvas, kFuel, {760, 520});
    auto* dialog = s.root->AddComponent<FuelDialog_Script>();
    ui_kit::Label(TitleStrip(s.panel, colour::accent), "Title", ui_kit::Fill(), "FUEL STATION", 44,
                  colour::ink);
    ui_kit::Picture(s.panel, "Coin", Centre({-90, 130}, {56, 56}), colour::money, "coin");
    // Left-aligned, so the amount starts beside the coin however many digits it has.
    dialog->userEarningText = textOf(ui_kit::Label(s.panel, "UserEarning", Centre({40, 130}, {220, 56}), "$0",
                                                   40, colour::money, engine::TextAnchor::MiddleLeft));
    ui_kit::Label(s.panel, "FuelCaption", Centre({0, 60}, {600, 40}), "Fuel to buy", 26);
    const char* type = "FuelDialog_Script";
    Bound(ui_kit::Button(s.panel, "Minus", Centre({-220, -10}, {100, 84}), "-", colour::stop, 44), s.root,
          type);
    // The label is 300 wide and reaches 150 to each side, while the minus and plus buttons,
    // centred 220 out and 100 wide, begin at 170. That leaves 20 free on both sides for longer
    // numbers.
    dialog->fuelFillingText =
        textOf(ui_kit::Label(s.panel, "FuelFilling", Centre({0, -10}, {300, 64}), "0", 44));
    Bound(ui_kit::Button(s.panel, "Plus", Centre({220, -10}, {100, 84}), "+", colour::go, 44), s.root, type);
    // Three buttons of 210 with gap 24 span 678 of the 760 wide panel, with centres at -234, 0 and
    // 234. The count and width passed to RowX must be the same for the whole row, or the buttons
    // no longer line up.
    Bound(
        ui_kit::Button(s.panel, "Cancel", Centre({RowX(0, 3, 210), -160}, {210, 84}), "Cancel", colour::stop),
        s.root, type);
    Bound(ui_kit::Button(s.panel, "FreeCash", Centre({RowX(1, 3, 210), -160}, {210, 84}), "Free Cash",
                         colour::calm),
          s.root, type);
    Bound(ui_kit::Button(s.panel, "Fill", Centre({RowX(2, 3, 210), -160}, {210, 84}), "Fill", colour::go),
          s.root, type);

    // The refill sound plays as the dialog closes, so its source lives outside the dialog.
    engine::SceneObject* audio = canvas.world().CreateObject("FuelRefillAudio", &canvas);
    dialog->audioSource = audio->AddComponent<engine::AudioSource>();
    dialog->fuelRefill = engine::ClipLibrary::Find("fuel_refill");
    // Built after the fuel dialog, so it is a later child of the canvas and opens over it.
    dialog->videoRewardedAdDialog = buildFreeCash(canvas);
    return s.root;
}

// A banner across the top of the screen that fades in and out by itself.
engine::SceneObject* BuildObjective(engine::SceneObject& canvas) {
    engine::SceneObject* banner =
        ui_kit::Group(&canvas, kObjective, ui_kit::At({0.5f, 1.0f}, {0, -110}, {960, 120}));
    // This banner is not made by MakeScreen, so it needs its own canvas group. Starting at alpha 0
    // keeps it from flashing at full strength when it is activated, before the fade-in begins.
    banner->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    auto* dialog = banner->AddComponent<Objective_Dialog>();
    engine::SceneObject* truck = objectivePanel(banner, "TruckObjective", "arrow_right");
    // In the 960 wide banner the icon covers 30 to 110 from the left edge and this text 130 to
    // 930, so a wider text would run into the icon. The carrier text below uses the same numbers.
    ui_kit::Label(truck, "Text", ui_kit::At({0.5f, 0.5f}, {50, 0}, {800, 100}),
                  "Couple the trailer to your truck and deliver it to the marked bay.", 28);
    engine::SceneObject* carrier = objectivePanel(banner, "CarTransporterObjective", "arrow_up");
    ui_kit::Label(carrier, "Text", ui_kit::At({0.5f, 0.5f}, {50, 0}, {800, 100}),
                  "Drive every car onto the carrier, then deliver the load.", 28);
    // Both panels are left active under the inactive banner; the component holds them so that it
    // can show the one that fits the mission.
    dialog->truckObjectDialog = truck;
    dialog->carTransporterObjectiveDialog = carrier;
    banner->SetActive(false);
    return banner;
}

} // namespace in_game_dialogs::screens
