// The two parking level lists: ten levels each, opened by progress or, one at a time, by a rewarded
// ad offered on the lock of a closed level.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/HintAnimation.h"
#include "game/menus/HintVisualManager.h"
#include "game/menus/ScrollController.h"
#include "game/menus/Sub_Levels_2.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/state/MissionNumbering.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

constexpr int kPerRow = 5;

// Levels count from 0 and fill rows from the left. Level 7 is row 1, column 2, which gives x 0 and
// y -120.
glm::vec2 levelPosition(int level) {
    const int row = level / kPerRow, column = level % kPerRow;
    return {-440.0f + 220.0f * float(column), 70.0f - 190.0f * float(row)};
}

// A level button with its lock on top; the lock is itself a button that offers the level for an ad.
void buildLevel(MenuScene& scene, engine::SceneObject* list, const std::string& set, Sub_Levels_2& levels,
                int level) {
    engine::SceneObject* button =
        Picture(list, set + "Level" + std::to_string(level + 1), Centre(levelPosition(level), {180, 160}),
                colour::panelLight, "button");
    auto* b = button->AddComponent<engine::Button>();
    // The level starts closed, and the lock filling it carries a Button of its own, so a tap on a
    // closed level reaches the offer instead.
    b->interactable = false;
    Label(button, "Text", Centre({0, 14}, {160, 80}), std::to_string(level + 1), 60, colour::ink);
    Label(button, "Line", Centre({0, -48}, {160, 36}), "LEVEL", 22, colour::ink);
    // The label counts from 1 but the binding from 0: the button showing 3 passes 2.
    Bind(button, "NMain_Menu LoadLevelNumber " + std::to_string(level), scene.menu);

    engine::SceneObject* lock = Lock(button, button->name() + "Lock", Fill(), CornerIcon());
    lock->AddComponent<engine::Button>();
    Panel(lock, "Offer", At({0.5f, 0.0f}, {0, 22}, {150, 36}), colour::go);
    Picture(lock, "VideoIcon", At({0.5f, 0.0f}, {-52, 22}, {26, 26}), colour::ink, "play");
    Label(lock, "OfferText", At({0.5f, 0.0f}, {12, 22}, {110, 34}), "UNLOCK", 20, colour::ink);
    // Aimed at the list, because that is where Sub_Levels_2 lives, and not at the lock or the
    // level button.
    Bind(lock, "Sub_Levels_2 Levels_Reward " + std::to_string(level), list);

    // The two lists are filled in step, so a level number indexes its button and its lock alike.
    levels.levelButtons.emplace_back(b);
    levels.locks.emplace_back(lock);
}

// "Tap a level to play", pointing and bobbing the first time the list is shown after installation.
void buildHint(engine::SceneObject* list, const std::string& name) {
    engine::SceneObject* hint = Group(list, name, At({0.5f, 0.0f}, {0, 70}, {520, 60}));
    // Fully transparent at first, so the hint is not seen until something raises its alpha.
    hint->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    Panel(hint, "Bubble", Fill(), colour::panel);
    Picture(hint, "Arrow", At({0.0f, 0.5f}, {40, 0}, {36, 36}), colour::accent, "arrow_up");
    Label(hint, "Text", At({0.5f, 0.5f}, {24, 0}, {440, 56}), "Tap a level to play", 26, colour::paper);
    auto* anim = hint->AddComponent<HintAnimation>();
    anim->offset = {0.0f, 16.0f};
    auto* visuals = hint->AddComponent<HintVisualManager>();
    auto* controller = hint->AddComponent<ScrollController>();
    // The controller works with the two components added just above on the same object, so they
    // must be created first.
    controller->anim = anim;
    controller->visualManger = visuals;
}

engine::SceneObject* buildList(MenuScene& scene, const std::string& set, const std::string& title) {
    const std::string name = set + "ParkingLevels";
    engine::SceneObject* list = Screen(scene.canvas, name);
    Picture(list, "Backdrop", Fill(), {0.07f, 0.09f, 0.14f, 0.88f}, nullptr);
    Title(list, title);
    // Added before the loop because buildLevel registers each button and lock in it.
    auto* levels = list->AddComponent<Sub_Levels_2>();
    for (int level = 0; level < MissionNumbering::kParkingLevelsPerSet; ++level)
        buildLevel(scene, list, set, *levels, level);
    buildHint(list, set + "LevelsHint");
    engine::SceneObject* back = BackButton(list, set + "LevelsBack");
    Hide(back, list);
    // Show dereferences its panel, so scene.parkingModes must be built before the level lists.
    Show(back, scene.parkingModes);
    list->SetActive(false);
    return list;
}

} // namespace

// Both lists bind the same level numbers, 0 upwards, to the same menu method. A level button
// therefore does not tell which set it belongs to; that choice has to be known elsewhere before a
// level is loaded.
void BuildParkingLevelLists(MenuScene& scene) {
    scene.cityLevels = buildList(scene, "City", "CITY PARKING");
    scene.classicLevels = buildList(scene, "Classic", "CLASSIC PARKING");
}

} // namespace menu_screens
