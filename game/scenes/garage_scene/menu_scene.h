#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// What the builders of "garage_scene" hand each other while they assemble the menu: the objects the
// menu's controllers refer to, filled in as each screen is built.
struct MenuScene {
    engine::World& world;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* menu = nullptr;  // carries NMain_Menu
    engine::SceneObject* audio = nullptr; // carries NAudio_Manager

    engine::SceneObject* background = nullptr;
    engine::SceneObject* mainButtons = nullptr;
    engine::SceneObject* earning = nullptr;  // label
    engine::SceneObject* earning2 = nullptr; // label
    engine::SceneObject* parkingOrTransport = nullptr;
    engine::SceneObject* parkingModes = nullptr;
    engine::SceneObject* cityParking = nullptr; // the set buttons
    engine::SceneObject* classicParking = nullptr;
    engine::SceneObject* nextBtn1 = nullptr;
    engine::SceneObject* nextBtn2 = nullptr;
    engine::SceneObject* cityLevels = nullptr; // the level lists
    engine::SceneObject* classicLevels = nullptr;
    engine::SceneObject* modeSelection = nullptr;
    engine::SceneObject* settingsDialog = nullptr;
    engine::SceneObject* languageDialog = nullptr;
    engine::SceneObject* exitDialog = nullptr;
    engine::SceneObject* loadingOverlay = nullptr;
};

// The screens, in drawing order.
namespace menu_screens {
void BuildMainButtons(MenuScene& scene);
void BuildParkingPanels(MenuScene& scene);
void BuildParkingLevelLists(MenuScene& scene);
void BuildModeSelection(MenuScene& scene);
void BuildLanguageDialogs(MenuScene& scene);
void BuildExitDialog(MenuScene& scene);
void BuildMoreAppsRectangle(MenuScene& scene);              // on the main screen
void BuildMoreAppsNative(engine::SceneObject* dialogPanel); // in the exit dialog
void BuildTutorial(MenuScene& scene);
void BuildRatingWindow(MenuScene& scene);
void BuildLoadingOverlay(MenuScene& scene);
} // namespace menu_screens
