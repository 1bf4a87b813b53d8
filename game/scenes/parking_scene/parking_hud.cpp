/*
 * Assembles the parking HUD out of ui_kit pieces and returns pointers to the parts that change
 * during play. Build makes the canvas first, and the private helpers hang their widgets under it.
 * The two gauges come back as images, so their holder moves them through fillAmount. The pause and
 * garage buttons know their panels by name, which lets the dialogs be built after the buttons. The
 * map canvas and the progress ring start switched off.
 */
#include "game/scenes/parking_scene/parking_hud.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/parking/MapView.h"
#include "game/parking/TouchDriving.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/scenes/kit/guidance_hud.h"
#include "game/scenes/kit/save_notice.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/kit/vehicle_garage.h"

namespace parking_hud {
namespace {

using ui_kit::At;
namespace colour = ui_kit::colour;

// The track and the fill share one placement and size, so a full bar covers the track exactly and
// a falling fillAmount uncovers it. Change both placements together.
engine::Image* healthBar(engine::SceneObject* canvas) {
    engine::SceneObject* frame =
        ui_kit::Panel(canvas, "HealthFrame", At({0, 1}, {190, -44}, {320, 44}), colour::panel);
    ui_kit::Label(frame, "HealthLabel", At({0, 0.5f}, {44, 0}, {80, 36}), "Health", 22, colour::paper);
    ui_kit::Picture(frame, "HealthTrack", At({0, 0.5f}, {200, 0}, {216, 20}), colour::locked, "bar");
    engine::SceneObject* fill =
        ui_kit::Picture(frame, "HealthBar", At({0, 0.5f}, {200, 0}, {216, 20}), colour::go, "bar");
    auto* image = fill->GetComponent<engine::Image>();
    // The fill is cut horizontally and kept from the left: a fillAmount of 0.25 leaves 54 of the
    // 216 units, at the left end.
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = engine::FillOrigin::Left;
    image->fillAmount = 1.0f;
    return image;
}

// Unlike the health bar, the ring starts empty, and its holder has to activate it as well as set
// fillAmount.
engine::Image* parkingProgress(engine::SceneObject* canvas) {
    engine::SceneObject* ring = ui_kit::Picture(
        canvas, "ParkingProgress", At({0.5f, 0.5f}, {0, 150}, {120, 120}), colour::accent, "ring");
    auto* image = ring->GetComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Radial360;
    image->fillOrigin = engine::FillOrigin::RadialTop;
    image->fillAmount = 0.0f;
    ui_kit::Label(ring, "Hold", ui_kit::Fill(), "Park", 24, colour::paper);
    // The "Park" label is a child of the ring, so it hides and shows with it.
    ring->SetActive(false);
    return image;
}

engine::SceneObject* iconButton(engine::SceneObject* canvas, const char* name, ui_kit::Placement where,
                                const char* icon, const char* caption) {
    engine::SceneObject* button = ui_kit::Button(canvas, name, where, caption, colour::panelLight, 18);
    // The caption moves to a 24-unit strip at the bottom edge to leave the middle free for the
    // icon. A button without a "Text" child keeps its layout.
    if (engine::SceneObject* text = button->FindChild("Text")) {
        auto* rect = text->GetComponent<engine::RectTransform>();
        rect->Place({0.5f, 0.0f}, {0, 14}, {where.size.x, 24});
    }
    ui_kit::Picture(button, "Icon", At({0.5f, 0.5f}, {0, 8}, {34, 34}), colour::ink, icon);
    return button;
}

// Opens one of the canvas's panels, the way the scene's buttons open them.
void opens(engine::SceneObject* button, engine::SceneObject* canvas, const char* panel) {
    // The panel is looked up at the click, not here, because Build adds the panels after these
    // buttons. If there is no such child, the click does nothing. The listener keeps both raw
    // pointers, so the canvas and the panel name must outlive the button.
    button->GetComponent<engine::Button>()->AddListener([canvas, panel] {
        if (engine::SceneObject* target = canvas->FindChild(panel)) target->SetActive(true);
    });
}

// The steering buttons are anchored to the bottom left corner and the pedals to the bottom right,
// hence the negative x offsets there. All four sit under one touch-only holder.
void drivingControls(engine::SceneObject* canvas) {
    engine::SceneObject* holder = ui_kit::TouchOnly(ui_kit::Group(canvas, "DrivingControls", ui_kit::Fill()));
    auto control = [&](const char* name, ui_kit::Placement where, const char* icon) {
        engine::SceneObject* b = ui_kit::Picture(holder, name, where, glm::vec4(1, 1, 1, 0.35f), "button");
        ui_kit::Picture(b, "Icon", ui_kit::Fill(), glm::vec4(1, 1, 1, 0.85f), icon);
        // A picture becomes pressable by gaining a Button, and that component is what TouchDriving
        // is given.
        return b->AddComponent<engine::Button>();
    };
    auto* touch = holder->AddComponent<TouchDriving>();
    touch->steerLeft = control("SteerLeft", At({0, 0}, {90, 90}, {120, 120}), "arrow_left");
    touch->steerRight = control("SteerRight", At({0, 0}, {235, 90}, {120, 120}), "arrow_right");
    touch->brake = control("Brake", At({1, 0}, {-225, 85}, {110, 110}), "arrow_down");
    touch->gas = control("Gas", At({1, 0}, {-90, 110}, {110, 160}), "pedal");
}

// The mini-map itself is the HUD's (top right); its canvas holds the hint under it.
void miniMap(engine::SceneObject* canvas, Hud& hud) {
    hud.mapCanvas = ui_kit::Group(canvas, "MapCanvas", ui_kit::Fill());
    engine::SceneObject* hint =
        ui_kit::Panel(hud.mapCanvas, "MapHint", At({1, 1}, {-130, -262}, {230, 34}), colour::panel);
    ui_kit::Label(hint, "Text", ui_kit::Fill(), "Follow the checkpoints", 18, colour::paper);
    // The component sits on the main canvas, so switching off the map canvas it points to does not
    // switch off its own object.
    canvas->AddComponent<MiniMapVisibility>()->mapCanvas = hud.mapCanvas;
    hud.mapCanvas->SetActive(false);
}

} // namespace

Hud Build(engine::World& world) {
    Hud hud;
    hud.canvas = ui_kit::Canvas(world, "ParkingHUD");
    engine::SceneObject* canvas = hud.canvas;
    engine::SceneObject* captionPanel =
        ui_kit::Panel(canvas, "CaptionPanel", At({0.5f, 1}, {0, -40}, {560, 52}), colour::panel);
    hud.caption = ui_kit::Label(captionPanel, "LevelNoText", ui_kit::Fill(), "", 26, colour::paper)
                      ->GetComponent<engine::Text>();
    hud.health = healthBar(canvas);
    hud.progress = parkingProgress(canvas);
    drivingControls(canvas);
    miniMap(canvas, hud);
    guidance_hud::Build(canvas, At({0.5f, 1}, {-260, -104}, {170, 56})); // under the caption, left
    opens(iconButton(canvas, "PauseButton", At({0, 1}, {72, -122}, {76, 76}), "pause", "Pause"), canvas,
          in_game_dialogs::kPaused);
    opens(iconButton(canvas, "GarageButton", At({0, 1}, {158, -122}, {76, 76}), "wheel", "Garage"), canvas,
          vehicle_garage::kInLevelGarage);
    ui_kit::LeaveOutOfFocus(canvas);
    // The dialogs must exist when Build returns, since the scene then looks up the repair and
    // completion dialogs under this canvas.
    in_game_dialogs::Build(*canvas, in_game_dialogs::Scene::parking);
    vehicle_garage::BuildInLevelGarage(*canvas);
    save_notice::Build(world, false);
    return hud;
}

} // namespace parking_hud
