// The menu's dialogs: the language picker with its not-supported notice, the exit dialog and the
// loading overlay.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/ChangeLanguage.h"
#include "game/menus/Exit_Dialog.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/state/Loading.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

// The languages offered, each under its own name. Dutch has no translation yet: picking it says so.
constexpr struct {
    // Also sent as the argument of the button's binding, so changing it alters what ChangeLanguage
    // receives, while the shown text can be changed freely.
    const char* name; // as the localization knows it, and the button's object name
    const char* shown;
} kLanguages[] = {{"English", "English"}, {"French", "Français"},      {"German", "Deutsch"},
                  {"Spanish", "Español"}, {"Portuguese", "Português"}, {"Italian", "Italiano"},
                  {"Dutch", "Nederlands"}};

// Returns the notice inactive. The caller stores it in the picker, which needs the reference to
// open it.
engine::SceneObject* buildNotSupported(MenuScene& scene) {
    engine::SceneObject* dialog = Switchable(Dialog(scene.canvas, "LanguageNotSupported", {640, 300}));
    engine::SceneObject* panel = dialog->FindChild("Panel");
    Label(panel, "Message", Centre({0, 50}, {580, 110}), "Sorry, this language is not available yet.", 30,
          colour::paper);
    Hide(Button(panel, "OkButton", At({0.5f, 0.0f}, {0, 65}, {220, 76}), "OK", colour::go, 32), dialog);
    dialog->SetActive(false);
    return dialog;
}

} // namespace

// Order matters at the end: the notice is built after the language dialog so that it is drawn over
// it, as later children of the canvas cover earlier ones.
void BuildLanguageDialogs(MenuScene& scene) {
    engine::SceneObject* dialog = Switchable(Dialog(scene.canvas, "LanguageDialog", {860, 560}));
    engine::SceneObject* panel = dialog->FindChild("Panel");
    auto* picker = dialog->AddComponent<ChangeLanguage>();
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -50}, {700, 64}), "LANGUAGE", 46, colour::paper);
    Label(panel, "Current", At({0.5f, 1.0f}, {-160, -110}, {300, 40}), "Current language:", 26, colour::paper,
          engine::TextAnchor::MiddleRight);
    engine::SceneObject* current = Label(panel, "LanguageName", At({0.5f, 1.0f}, {150, -110}, {300, 40}), "",
                                         28, colour::accent, engine::TextAnchor::MiddleLeft);
    KeepVerbatim(current);
    // The label starts empty, and the picker holds its Text so that it can write the current
    // language there.
    picker->languageName = current->GetComponent<engine::Text>();

    int i = 0;
    for (const auto& language : kLanguages) {
        // Fills rows of three, using the remainder for the column and integer division for the
        // row. Portuguese, index 4, lands at x = 0, y = -55. Dutch, index 6, begins a third row at
        // x = -270, y = -150.
        const glm::vec2 at{-270.0f + 270.0f * float(i % 3), 40.0f - 95.0f * float(i / 3)};
        engine::SceneObject* button =
            Button(panel, language.name, Centre(at, {240, 76}), language.shown, colour::panelLight, 28);
        KeepVerbatim(button);
        // Each button passes its language as the last word of the binding, as in "ChangeLanguage
        // Buttons French", so one method serves the whole grid.
        Bind(button, std::string("ChangeLanguage Buttons ") + language.name, dialog);
        ++i;
    }
    engine::SceneObject* close =
        Button(panel, "CloseButton", At({0.5f, 0.0f}, {0, 60}, {240, 76}), "CLOSE", colour::go, 30);
    Hide(close, dialog);
    dialog->SetActive(false);
    scene.languageDialog = dialog;
    picker->languageNotSupportDialog = buildNotSupported(scene);
}

void BuildExitDialog(MenuScene& scene) {
    engine::SceneObject* dialog = Dialog(scene.canvas, "ExitDialog", {720, 560});
    engine::SceneObject* panel = dialog->FindChild("Panel");
    auto* exit = dialog->AddComponent<Exit_Dialog>();
    // Exit_Dialog gets the panel's rect and not the dialog's own, so what it does with the rect
    // applies to the visible box.
    exit->backGroundRectTrans = panel->GetComponent<engine::RectTransform>();
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -55}, {640, 64}), "QUIT GAME?", 46, colour::paper);
    Label(panel, "Message", At({0.5f, 1.0f}, {0, -115}, {640, 50}), "Are you sure you want to leave?", 28,
          colour::paper);
    BuildMoreAppsNative(panel);
    // The names are more than labels: each button reports its own name to Exit_Dialog, so renaming
    // one changes the message that arrives. Centres 230 apart with a width of 200 leave gaps of
    // 30.
    const struct {
        const char* name;
        const char* caption;
        float x;
        glm::vec4 colour;
    } buttons[] = {{"No", "NO", -230, colour::calm},
                   {"RateUs", "RATE US", 0, colour::accent},
                   {"Yes", "YES", 230, colour::stop}};
    for (const auto& b : buttons)
        ButtonOf(Button(panel, b.name, At({0.5f, 0.0f}, {b.x, 75}, {200, 80}), b.caption, b.colour, 30))
            ->BindOwnName(dialog, "Exit_Dialog");
    dialog->SetActive(false);
    scene.exitDialog = dialog;
}

// The overlay fills the canvas with an opaque colour, its alpha being 1, so the screens under it
// are hidden completely while it is active.
void BuildLoadingOverlay(MenuScene& scene) {
    engine::SceneObject* overlay =
        Picture(scene.canvas, "LoadingOverlay", Fill(), {0.08f, 0.10f, 0.16f, 1.0f}, nullptr);
    // Has to be on the overlay before the menu is wired, because the loading guards of the main
    // buttons and both level lists look this component up and keep it.
    overlay->AddComponent<engine::CanvasGroup>();
    overlay->AddComponent<Loading>();
    Picture(overlay, "Spinner", Centre({0, 40}, {90, 90}), colour::accent, "ring");
    Label(overlay, "Text", Centre({0, -50}, {600, 60}), "LOADING...", 40, colour::paper);
    // Switched off after its parts are in place, and stored in the scene so that the guards can
    // refer to this one overlay.
    overlay->SetActive(false);
    scene.loadingOverlay = overlay;
}

} // namespace menu_screens
