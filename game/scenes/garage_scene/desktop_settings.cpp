/*
 * Builds the sound, window, controls and map pages and the buttons that open them. A common shell
 * gives a page its dialog, title, back button and a DesktopSettings component told which page it
 * runs. The rows added afterwards send their own object names to that component when clicked, so
 * the names are what ties a row to its action. The pages start inactive, and the opening buttons
 * look them up on the canvas by name at the moment of the click.
 */
#include "game/scenes/garage_scene/desktop_settings.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/scenes/garage_scene/menu_widgets.h"

using namespace ui_kit;
using namespace menu_widgets;

namespace desktop_settings {
namespace {

// Returns the dialog and not its panel, because callers need the dialog as the target for their
// row buttons and fetch the Panel child themselves. The back button's name is a parameter since
// that name is what the component receives.
engine::SceneObject* page(engine::SceneObject& canvas, const char* name, const char* title, glm::vec2 size,
                          DesktopSettings::Page kind, const std::string& back) {
    engine::SceneObject* dialog = Dialog(&canvas, name, size);
    engine::SceneObject* panel = dialog->FindChild("Panel");
    Label(panel, "Title", At({0.5f, 1.0f}, {0, -46}, {size.x - 80, 60}), title, 40, colour::paper);
    dialog->AddComponent<DesktopSettings>()->page = kind;
    ButtonOf(Button(panel, back, At({0.5f, 0.0f}, {0, 56}, {220, 72}), "BACK", colour::calm, 30))
        ->BindOwnName(dialog, "DesktopSettings");
    dialog->SetActive(false);
    return dialog;
}

// A button of a page that tells the page its own name; its caption is the page's to write.
void pageButton(engine::SceneObject* dialog, engine::SceneObject* parent, const std::string& name,
                Placement where, int fontSize = 24) {
    engine::SceneObject* b = Button(parent, name, where, "", colour::panelLight, fontSize);
    KeepVerbatim(b);
    ButtonOf(b)->BindOwnName(dialog, "DesktopSettings");
}

void buildSound(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kSoundPage, "SOUND", {760, 560},
                                       DesktopSettings::Page::sound, "SoundBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    const struct {
        const char* name;
        const char* caption;
    } volumes[] = {{"Master", "ALL SOUND"}, {"Effects", "EFFECTS"}, {"Vehicle", "ENGINES"}};
    // Volume rows sit at 130, 46 and -38. After the loop y is -122, which is where the Rumble
    // button goes, so another volume row would push Rumble down by a further 84.
    float y = 130;
    for (const auto& v : volumes) {
        // Objects of a row share the table's prefix: Effects gives EffectsLabel, EffectsDown,
        // EffectsValue and EffectsUp. Only the label gets its text here.
        Label(panel, std::string(v.name) + "Label", Centre({-190, y}, {280, 56}), v.caption, 26,
              colour::paper, engine::TextAnchor::MiddleLeft);
        pageButton(dialog, panel, std::string(v.name) + "Down", Centre({60, y}, {70, 64}), 34);
        Label(panel, std::string(v.name) + "Value", Centre({170, y}, {130, 56}), "", 28, colour::accent);
        KeepVerbatim(panel->FindChild(std::string(v.name) + "Value"));
        pageButton(dialog, panel, std::string(v.name) + "Up", Centre({280, y}, {70, 64}), 34);
        y -= 84;
    }
    pageButton(dialog, panel, "Rumble", Centre({0, y}, {420, 64}));
}

void buildWindow(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kWindowPage, "WINDOW", {760, 620},
                                       DesktopSettings::Page::window, "WindowBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    float y = 170;
    for (const char* row : {"FullScreen", "Resolution", "Quality", "Vsync", "TextSize"}) {
        pageButton(dialog, panel, row, Centre({0, y}, {520, 62}));
        y -= 76;
    }
}

void buildMap(engine::SceneObject& canvas) {
    engine::SceneObject* dialog =
        page(canvas, desktop_settings::kMapPage, "MAP", {760, 420}, DesktopSettings::Page::map, "MapBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    pageButton(dialog, panel, "MapZoom", Centre({0, 70}, {520, 62}));
    pageButton(dialog, panel, "MapTurns", Centre({0, -6}, {520, 62}));
}

void buildControls(engine::SceneObject& canvas) {
    engine::SceneObject* dialog = page(canvas, desktop_settings::kControlsPage, "CONTROLS", {1180, 660},
                                       DesktopSettings::Page::controls, "ControlsBack");
    engine::SceneObject* panel = dialog->FindChild("Panel");
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        // Two columns of eight rows. Index 7 ends the left column at y = 184 - 392 = -208, and
        // index 8 starts the right one at y = 184. Index 16 would land on top of index 8, so this
        // layout holds sixteen controls.
        const float x = i < 8 ? -285.0f : 285.0f;
        const float y = 184.0f - 56.0f * float(i % 8);
        pageButton(dialog, panel, std::string("Bind") + kControls[i].id, Centre({x, y}, {540, 50}), 20);
    }
    Label(panel, "Hint", At({0.5f, 1.0f}, {0, -100}, {1000, 36}),
          "Press a row, then the new key or pad button", 20, colour::paper);
}

} // namespace

void Build(engine::SceneObject& canvas, engine::SceneObject& settingsDialog) {
    buildSound(canvas);
    buildWindow(canvas);
    buildControls(canvas);
    buildMap(canvas);
    engine::SceneObject* panel = settingsDialog.FindChild("Panel");
    const struct {
        const char* button;
        const char* caption;
        const char* page;
        float x;
    } opens[] = {{"SoundPageButton", "SOUND", kSoundPage, -300},
                 {"WindowPageButton", "WINDOW", kWindowPage, -100},
                 {"ControlsPageButton", "KEYS", kControlsPage, 100},
                 {"MapPageButton", "MAP", kMapPage, 300}};
    for (const auto& o : opens) {
        engine::SceneObject* b =
            Button(panel, o.button, Centre({o.x, -112}, {180, 46}), o.caption, colour::calm, 22);
        // The page name is copied into the listener because the table is gone by the time of a
        // click. The canvas is held by reference and must outlive the button. If no child has that
        // name, the click does nothing.
        ButtonOf(b)->AddListener([&canvas, page = o.page] {
            if (engine::SceneObject* p = canvas.FindChild(page)) p->SetActive(true);
        });
    }
}

} // namespace desktop_settings
