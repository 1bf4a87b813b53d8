// "garage_scene": the main menu, the mode and level selection, the parking garage and the menu's
// dialogs, over a 3D showroom.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/NMain_Menu.h"
#include "game/menus/ParkingModeLockManager.h"
#include "game/scenes/garage_scene/menu_backdrop.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/scenes/garage_scene/settings_screen.h"
#include "game/scenes/kit/audio_manager_object.h"
#include "game/scenes/kit/save_notice.h"
#include "game/scenes/kit/vehicle_garage.h"
#include "game/state/LoadingEnable.h"
#include "game/state/NAudio_Manager.h"
#include "game/state/NDestroy_Me.h"
#include "game/state/PerformanceSettings.h"

namespace {

using namespace ui_kit;
using namespace menu_widgets;

// Passes a missing object through as null, so a failed lookup ends as an empty reference in the
// controller and not as a crash here.
template <class T>
T* componentOf(engine::SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Gives a screen a LoadingEnable that refers to the shared overlay. The overlay must already carry
// its CanvasGroup, otherwise loadingG is set to null.
void guardLoading(engine::SceneObject* screen, engine::SceneObject* overlay) {
    auto* guard = screen->AddComponent<LoadingEnable>();
    guard->Loading = overlay;
    guard->loadingG = overlay->GetComponent<engine::CanvasGroup>();
}

// The references the menu's controllers hold, once every screen exists.
void wire(MenuScene& scene) {
    // The MenuScene is a local of build and is gone once that returns, so the pointers the
    // controllers use while the menu runs are copied into their own fields here.
    auto* menu = scene.menu->GetComponent<NMain_Menu>();
    menu->earningText = componentOf<engine::Text>(scene.earning);
    menu->earningText_2 = componentOf<engine::Text>(scene.earning2);
    menu->parkingOrTransport = scene.parkingOrTransport;
    menu->parkingModes = scene.parkingModes;
    menu->CityParkingLevels = scene.cityLevels;
    menu->ClassicParkingLevels = scene.classicLevels;
    // The garage dialog has no field in MenuScene. It is found by the name BuildMenuGarage gave
    // it, so that call has to come before wire.
    menu->carSelectionScreen = scene.canvas->FindChild(vehicle_garage::kMenuGarage);
    menu->BackGroundBg = scene.background;
    menu->nextBtn1 = scene.nextBtn1;
    menu->nextBtn2 = scene.nextBtn2;
    menu->menuButtons = componentOf<engine::CanvasGroup>(scene.mainButtons);
    menu->modelSelection = componentOf<engine::CanvasGroup>(scene.modeSelection);

    auto* lock = scene.menu->AddComponent<ParkingModeLockManager>();
    lock->cityParking = scene.cityParking;
    lock->classicParking = scene.classicParking;

    // These buttons were made before the dialogs they open, so they are connected now through
    // their object names. Renaming one where it is built means changing the path here too.
    Show(scene.mainButtons->FindChild("SettingsButton"), scene.settingsDialog);
    Show(scene.settingsDialog->FindChild("Panel/LanguageButton"), scene.languageDialog);
    Show(scene.mainButtons->FindChild("ExitButton"), scene.exitDialog);
    for (engine::SceneObject* screen : {scene.mainButtons, scene.cityLevels, scene.classicLevels})
        guardLoading(screen, scene.loadingOverlay);
}

void build(engine::World& world) {
    world.CreateObject("PerformanceSettings")->AddComponent<PerformanceSettings>();
    world.CreateObject("LeftoverCleaner")
        ->AddComponent<NDestroy_Me>(); // a helicopter that outlived its scene
    menu_backdrop::Build(world);

    // Shared by the build steps below: one step stores the objects it makes and later ones read
    // them. The audio object, canvas and menu come first because the screens bind to them, and the
    // main buttons come before the parking panels, whose back button shows them. No listener may
    // keep a reference to this local.
    MenuScene scene{world};
    scene.audio = &audio_manager_object::Build(world)->sceneObject();
    scene.canvas = Canvas(world, "MenuCanvas");
    scene.background = Picture(scene.canvas, "BackGroundBg", Fill(), {0.05f, 0.07f, 0.12f, 0.5f}, nullptr);
    scene.menu = Group(scene.canvas, "MainMenu", Fill());
    scene.menu->AddComponent<NMain_Menu>();

    menu_screens::BuildMainButtons(scene);
    menu_screens::BuildParkingPanels(scene);
    menu_screens::BuildParkingLevelLists(scene);
    menu_screens::BuildModeSelection(scene);
    vehicle_garage::BuildMenuGarage(*scene.canvas);
    scene.settingsDialog = settings_screen::Build(*scene.canvas, true);
    menu_screens::BuildLanguageDialogs(scene); // opened from the settings: drawn over them
    menu_screens::BuildExitDialog(scene);
    menu_screens::BuildTutorial(scene);
    menu_screens::BuildRatingWindow(scene);
    menu_screens::BuildLoadingOverlay(scene);
    save_notice::Build(world, true);
    wire(scene);
}

// The initializer runs during static initialization, which puts the scene in the catalog without
// any call from elsewhere. The bool exists to give the lambda something to initialize. If a linker
// drops this object file from a static library, the scene is not registered.
const bool registered = [] {
    engine::SceneCatalog::Register("garage_scene", build);
    return true;
}();

} // namespace
