/*
 * Assembles the control-scheme dialog from menu widgets and hands the pieces to its
 * Settings_Dialog component, which receives the presses. The frame comes first, then three
 * options, the highlighter that marks the chosen one, the OK button and, on request, a language
 * button. Options and OK are bound by their own object names, so those names are part of the
 * contract with the component. The desktop settings are added last, and the dialog is returned
 * hidden for the caller to open.
 */
#include "game/scenes/garage_scene/settings_screen.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/Settings_Dialog.h"
#include "game/scenes/garage_scene/desktop_settings.h"
#include "game/scenes/garage_scene/menu_widgets.h"

namespace settings_screen {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

// One control scheme: its button (named as Buttons() knows it), a selection background and an icon.
engine::SceneObject* buildOption(engine::SceneObject* options, engine::SceneObject* dialog, const char* name,
                                 float x, const char* icon, const std::string& caption) {
    engine::SceneObject* option =
        Picture(options, name, Centre({x, 0}, {150, 160}), colour::panelLight, "button");
    // The button passes on its object's name instead of a command string, so `name` decides which
    // scheme a press selects.
    option->AddComponent<engine::Button>()->BindOwnName(dialog, "Settings_Dialog");
    // Made before the icon and the caption and kept hidden; it is returned so that Build can store
    // it as this scheme's selection background.
    engine::SceneObject* selected = Panel(option, "Selected", Fill(), colour::accent, "button");
    selected->SetActive(false);
    Picture(option, "Icon", Centre({0, 22}, {72, 72}), colour::ink, icon);
    Label(option, "Text", Centre({0, -52}, {146, 40}), caption, 22, colour::ink);
    return selected;
}

} // namespace

engine::SceneObject* Build(engine::SceneObject& canvas, bool languageButton) {
    engine::SceneObject* dialog = Dialog(&canvas, kSettingsDialog, {820, 500});
    engine::SceneObject* panel = dialog->FindChild("Panel");
    auto* settings = dialog->AddComponent<Settings_Dialog>();
    settings->backGroundRectTrans = panel->GetComponent<engine::RectTransform>();
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -50}, {700, 64}), "SETTINGS", 46, colour::paper);
    Label(panel, "Controls", At({0.5f, 1.0f}, {0, -108}, {700, 36}), "CONTROLS", 26, colour::accent);

    // Options and HighlighterTrack are both centred at x 0 in the panel. That shared origin lets
    // an option's x be used unchanged for the highlighter.
    engine::SceneObject* options = Group(panel, "Options", Centre({0, 30}, {760, 170}));
    settings->steerBg =
        buildOption(options, dialog, "Steering", Settings_Dialog::kSteeringX, "wheel", "STEERING");
    settings->touchBg =
        buildOption(options, dialog, "Buttons", Settings_Dialog::kTouchX, "arrow_right", "BUTTONS");
    settings->tiltBg =
        buildOption(options, dialog, "Accelerometer", Settings_Dialog::kTiltX, "arrow_up", "TILT");
    // Collected in the order steering, buttons, tilt, the same order in which the options were
    // built. The lookup is by name, so these strings must match the ones given to buildOption.
    for (const char* name : {"Steering", "Buttons", "Accelerometer"})
        settings->controllersPosition.emplace_back(
            options->FindChild(name)->GetComponent<engine::RectTransform>());

    // The highlighter slides along a track under the options; its local x is the option's x.
    engine::SceneObject* track = Group(panel, "HighlighterTrack", Centre({0, -68}, {0, 0}));
    engine::SceneObject* highlighter =
        Picture(track, "Highlighter", Centre({0, 0}, {150, 10}), colour::accent, "bar");
    settings->highLighter = highlighter->GetComponent<engine::RectTransform>();

    // Alone, OK is centred. With the language button the two stand at 150 and -150, and their
    // widths of 240 leave a gap of 60.
    engine::SceneObject* ok =
        Primary(Button(panel, "Ok", At({0.5f, 0.0f}, {languageButton ? 150.0f : 0.0f, 70}, {240, 80}), "OK",
                       colour::go, 34));
    ButtonOf(ok)->BindOwnName(dialog, "Settings_Dialog");
    if (languageButton)
        Button(panel, "LanguageButton", At({0.5f, 0.0f}, {-150, 70}, {240, 80}), "LANGUAGE", colour::calm,
               30);
    // Receives the dialog once its own controls are in place and before it is hidden.
    desktop_settings::Build(canvas, *dialog);
    dialog->SetActive(false);
    return dialog;
}

} // namespace settings_screen
