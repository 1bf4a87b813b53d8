/*
 * Builds the gameplay HUD under one canvas and hands back a Hud with the pieces that other code
 * updates or switches. Build creates the canvas and holder first, then the readouts, buttons and
 * touch controls, and wires the detach and reset buttons once they exist. ConnectDialogs is a
 * separate step that needs the filled Hud; it makes the pause and fill-power buttons open dialogs,
 * which are looked up by name at each press.
 */
#include "game/scenes/main_scene/transport_hud.h"

#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/parking/TouchDriving.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/guidance_hud.h"
#include "game/scenes/kit/save_notice.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/main_scene/joysticks.h"
#include "game/transport/DetachButtonSwitch.h"
#include "game/transport/HudShortcuts.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/Trailer_Connector.h"

namespace transport_hud {
namespace {

using ui_kit::At;
namespace colour = ui_kit::colour;

engine::Text* textOf(engine::SceneObject* o) { return o->GetComponent<engine::Text>(); }
// Callers use the result at once, so the object passed in must already carry a Button.
engine::Button* buttonOf(engine::SceneObject* o) { return o->GetComponent<engine::Button>(); }

// Returns the text inside the panel rather than the panel, so the caller can replace the "00:00"
// directly.
engine::Text* countdown(engine::SceneObject* holder) {
    engine::SceneObject* pill =
        ui_kit::Panel(holder, "TimerFrame", At({0.5f, 1.0f}, {0, -44}, {220, 64}), colour::panel);
    return textOf(ui_kit::Label(pill, "MissionTime", ui_kit::Fill(), "00:00", 44));
}

engine::Text* caption(engine::SceneObject* holder) {
    engine::SceneObject* strip =
        ui_kit::Panel(holder, "CaptionFrame", At({0, 1}, {230, -34}, {440, 48}), colour::panel);
    return textOf(ui_kit::Label(strip, "LevelNo", ui_kit::Fill(), "", 24));
}

// The track and the fill have the same place and size, so the track shows wherever the fill has
// drawn back. The fill is anchored on the left: at a fillAmount of 0.25 it covers the first 60 of
// 240 units. The returned image is the fill, and it starts full.
engine::Image* healthBar(engine::SceneObject* holder) {
    engine::SceneObject* frame =
        ui_kit::Panel(holder, "HealthFrame", At({0, 1}, {190, -90}, {360, 40}), colour::panel);
    ui_kit::Label(frame, "HealthLabel", At({0, 0.5f}, {48, 0}, {86, 32}), "Health", 22);
    ui_kit::Picture(frame, "HealthTrack", At({0, 0.5f}, {218, 0}, {240, 18}), colour::locked, "bar");
    engine::SceneObject* fill =
        ui_kit::Picture(frame, "HealthBar", At({0, 0.5f}, {218, 0}, {240, 18}), colour::go, "bar");
    auto* image = fill->GetComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = engine::FillOrigin::Left;
    image->fillAmount = 1.0f;
    return image;
}

// Starts empty and hidden, so whoever drives the ring has to activate its object as well as raise
// fillAmount. The fill runs round from the top, with 0.25 covering a quarter of the circle. The
// "Hold" label is a child and therefore appears and disappears with the ring.
engine::Image* parkingProgress(engine::SceneObject* holder) {
    engine::SceneObject* ring = ui_kit::Picture(
        holder, "ParkingProgress", At({0.5f, 0.5f}, {0, 170}, {130, 130}), colour::accent, "ring");
    auto* image = ring->GetComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillOrigin = engine::FillOrigin::RadialTop;
    image->fillAmount = 0.0f;
    ui_kit::Label(ring, "Hold", ui_kit::Fill(), "Hold", 24);
    ring->SetActive(false);
    return image;
}

// The buttons share one column at the right edge and differ in y. At 58 units high, the offsets
// -275 and -345 leave a gap of 12 between them; a new button needs a similar step.
engine::SceneObject* sideButton(engine::SceneObject* holder, const char* name, float y, const char* caption,
                                glm::vec4 tint) {
    return ui_kit::Button(holder, name, At({1, 1}, {-110, y}, {168, 58}), caption, tint, 22);
}

// The window draws the mini-map into this frame, top right.
void miniMap(engine::SceneObject* holder) {
    // The frame's own tint is fully transparent, so the picture adds no colour to the map drawn
    // there.
    engine::SceneObject* frame = ui_kit::Picture(holder, "MiniMap", At({1, 1}, {-120, -120}, {210, 210}),
                                                 glm::vec4(0, 0, 0, 0), "circle");
    auto* map = frame->AddComponent<engine::MiniMap>();
    map->range = 140.0f;
}

// The Button sits on the translucent backing, not on the icon, so the whole of the given rectangle
// belongs to the control.
engine::Button* touchControl(engine::SceneObject* holder, const char* name, ui_kit::Placement where,
                             const char* icon) {
    engine::SceneObject* b = ui_kit::Picture(holder, name, where, glm::vec4(1, 1, 1, 0.35f), "button");
    ui_kit::Picture(b, "Icon", ui_kit::Fill(), glm::vec4(1, 1, 1, 0.85f), icon);
    return b->AddComponent<engine::Button>();
}

engine::SceneObject* drivingControls(engine::SceneObject* holder) {
    engine::SceneObject* group = ui_kit::TouchOnly(ui_kit::Group(holder, "VehicleControls", ui_kit::Fill()));
    auto* touch = group->AddComponent<TouchDriving>();
    // Steering is anchored to the bottom left corner and the pedals to the bottom right, one side
    // for each hand. The steering buttons are 120 wide with offsets 145 apart, which leaves 25
    // units between them.
    touch->steerLeft = touchControl(group, "SteerLeft", At({0, 0}, {90, 90}, {120, 120}), "arrow_left");
    touch->steerRight = touchControl(group, "SteerRight", At({0, 0}, {235, 90}, {120, 120}), "arrow_right");
    touch->brake = touchControl(group, "Brake", At({1, 0}, {-225, 85}, {110, 110}), "arrow_down");
    touch->gas = touchControl(group, "Gas", At({1, 0}, {-90, 110}, {110, 160}), "pedal");
    return group;
}

// Two thumbs fly the helicopter: the left stick turns it and makes it climb or sink, the right one
// moves it sideways and forward or back.
engine::SceneObject* flyingControls(engine::SceneObject* holder) {
    engine::SceneObject* group = ui_kit::TouchOnly(ui_kit::Group(holder, "HeliControls", ui_kit::Fill()));
    Joystick(group, "LeftJoystick", {0, 0}, {170, 150});
    Joystick(group, "RightJoystick", {1, 0}, {-170, 150});
    // The driving controls are not switched off in this way, so the HUD starts out set for a road
    // vehicle; a helicopter mission needs this group activated and the other one hidden.
    group->SetActive(false);
    return group;
}

// Needs the canvas, the holder and both buttons set in `hud`, since it uses them without a check.
void wireButtons(Hud& hud) {
    // Captures the world instead of `hud`, which is a local of Build and must not be referred to
    // after it returns. The hitch is searched for at each press, so one created after the HUD is
    // found too, and with none present the press does nothing.
    buttonOf(hud.detachButton)->AddListener([world = &hud.canvas->world()] {
        if (auto* hitch = world->FindFirst<Trailer_Connector>()) hitch->DetachTrailer();
    });
    buttonOf(hud.resetButton)->AddListener([] {
        // Instance is read at the press, not when the HUD is built, so the controller may come
        // into being later.
        if (NGame_Controller::Instance) NGame_Controller::Instance->ResetVehicle();
    });
    // The shortcuts get the same Button components that carry the listeners above, so the actions
    // are defined in one place.
    auto* keys = hud.holder->AddComponent<HudShortcuts>();
    keys->detach = buttonOf(hud.detachButton);
    keys->reset = buttonOf(hud.resetButton);
    hud.holder->AddComponent<DetachButtonSwitch>()->button = hud.detachButton;
}

// A button that opens one of the canvas's dialogs, the way the scene's buttons open them.
void opens(engine::SceneObject* button, engine::SceneObject* canvas, const char* dialog) {
    buttonOf(button)->AddListener([canvas, dialog] {
        // A dialog may be added to the canvas after this call, because the lookup waits for the
        // press. If there is no child of that name, nothing opens.
        if (engine::SceneObject* target = canvas->FindChild(dialog)) target->SetActive(true);
    });
}

} // namespace

Hud Build(engine::World& world) {
    Hud hud;
    hud.canvas = ui_kit::Canvas(world, "GameplayCanvas", 0);
    hud.holder = ui_kit::Group(hud.canvas, "TransportHUD", ui_kit::Fill());
    hud.caption = caption(hud.holder);
    hud.countdown = countdown(hud.holder);
    hud.health = healthBar(hud.holder);
    hud.fillPowerButton = ui_kit::Button(hud.holder, "FillPower", At({0, 1}, {140, -150}, {260, 52}),
                                         "Fill Power", colour::go, 22);
    // Hidden from the start; other code shows it through the Hud.
    hud.fillPowerButton->SetActive(false);
    miniMap(hud.holder);
    guidance_hud::Build(hud.holder, At({0.5f, 1.0f}, {215, -44}, {170, 64})); // beside the countdown
    guidance_hud::BuildCouplingGuide(world, hud.holder);
    hud.pauseButton =
        ui_kit::Button(hud.holder, "Pause", At({1, 1}, {-290, -50}, {76, 76}), "", colour::panelLight);
    ui_kit::Picture(hud.pauseButton, "Icon", At({0.5f, 0.5f}, {0, 0}, {40, 40}), colour::ink, "pause");
    hud.detachButton = sideButton(hud.holder, "DetachTrailer", -275, "Detach", colour::calm);
    hud.resetButton = sideButton(hud.holder, "ResetVehicle", -345, "Reset", colour::accent);
    hud.parkingProgress = parkingProgress(hud.holder);
    hud.vehicleControls = drivingControls(hud.holder);
    hud.heliControls = flyingControls(hud.holder);
    // Has to follow the two sideButton calls, whose results it dereferences.
    wireButtons(hud);
    ui_kit::LeaveOutOfFocus(hud.holder);
    save_notice::Build(world, false);
    return hud;
}

// Call it with the Hud that Build returned: both buttons and the canvas must be set.
void ConnectDialogs(const Hud& hud) {
    opens(hud.pauseButton, hud.canvas, in_game_dialogs::kPaused);
    opens(hud.fillPowerButton, hud.canvas, in_game_dialogs::kIncreaseHealth);
}

} // namespace transport_hud
