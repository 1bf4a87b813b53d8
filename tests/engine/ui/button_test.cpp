/*
 * Checks when a button may be pressed, what a press runs and how the pointer finds a button.
 * Direct tests call Press on a small scene whose PressLog records the names it receives; pointer
 * tests lay out elements in a UiScene and send moves, downs and ups through its UiSystem. A press
 * runs the bindings first, which call a registered type's operation by name, and then the
 * listeners. Being interactable, being active and being reachable by the pointer are separate
 * conditions, so the tests change them one at a time.
 */
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Stands in for a game dialog: takes every press through Buttons(name).
class PressLog : public Component {
  public:
    std::vector<std::string> names;
    void Buttons(std::string name) { names.push_back(std::move(name)); }
};

// Runs during static initialisation, before the tests. The bindings below look the type up by this
// string, not by its C++ name, so the two spellings must stay in step.
const auto registered = Reflect<PressLog>("ButtonTestPressLog").Op("Buttons", &PressLog::Buttons);

// Resume sits inside Panel, which sits inside Dialog, so a test can switch off or block the button
// at each level. Members are built in declaration order: parents have to come before their
// children.
struct Fixture {
    World world;
    SceneObject* dialog = world.CreateObject("Dialog");
    PressLog* log = dialog->AddComponent<PressLog>();
    SceneObject* panel = world.CreateObject("Panel", dialog);
    SceneObject* object = world.CreateObject("Resume", panel);
    Button* button = object->AddComponent<Button>();

    // With this binding a press hands the object's own name to the log, which is why a successful
    // press reads as Resume.
    Fixture() { button->BindOwnName(dialog, "ButtonTestPressLog"); }
};

TEST(Button, PressRunsOnlyWhenLiveAndInteractable) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the fixture
        // passed in. Each case receives a fresh one, so changes do not add up.
        void (*arrange)(Fixture&);
        bool pressed;
    };
    const Case cases[] = {
        {"a live, interactable button", [](Fixture&) {}, true},
        {"its object inactive", [](Fixture& f) { f.object->SetActive(false); }, false},
        {"a parent inactive", [](Fixture& f) { f.panel->SetActive(false); }, false},
        {"the component disabled", [](Fixture& f) { f.button->setEnabled(false); }, false},
        {"not interactable", [](Fixture& f) { f.button->interactable = false; }, false},
        {"a canvas group above not interactable",
         [](Fixture& f) { f.dialog->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"a disabled group above does not count",
         [](Fixture& f) {
             auto* g = f.dialog->AddComponent<CanvasGroup>();
             g->interactable = false;
             g->setEnabled(false);
         },
         true},
        {"a group that ignores its parents shields the button",
         [](Fixture& f) {
             // The dialog's group would block the button, but the panel's group lies between them
             // and ends the walk upwards, so the button stays live.
             f.dialog->AddComponent<CanvasGroup>()->interactable = false;
             f.panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.arrange(f);
        EXPECT_EQ(f.button->Press(), c.pressed) << c.what;
        EXPECT_EQ(f.log->names, c.pressed ? std::vector<std::string>{"Resume"} : std::vector<std::string>{})
            << c.what;
        // A refused press must not take the selection either; it stays empty.
        EXPECT_EQ(UiOf(f.world).selected(), c.pressed ? f.object : nullptr) << c.what << ": selection focus";
    }
}

TEST(Button, InteractableIsTheFlagAndTheCanvasGroupsNotWhetherItIsShown) {
    Fixture f;
    f.panel->SetActive(false);
    // Press would refuse here, as the table above shows for an inactive parent, yet the button
    // still counts as interactable.
    EXPECT_TRUE(f.button->IsInteractable()) << "a level button in a hidden list keeps its unlock state";
    f.panel->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(f.button->IsInteractable());
}

TEST(Button, BindingsRunInOrderThenListenersAndABrokenBindingDoesNotStopTheOthers) {
    Fixture f;
    LogCapture captured;
    std::vector<std::string> order;
    SceneObject* other = f.world.CreateObject("Other");
    auto* otherLog = other->AddComponent<PressLog>();
    SceneObject* doomed = f.world.CreateObject("Doomed");
    doomed->AddComponent<PressLog>();

    // Accepted although the type does not exist: adding checks only the form of the text, and the
    // name is looked up on press.
    EXPECT_TRUE(f.button->AddBinding("NoSuchType Buttons x"));
    // The quotes keep both words in one argument, as Buttons takes exactly one.
    EXPECT_TRUE(f.button->AddBinding("ButtonTestPressLog Buttons \"two words\"", other));
    EXPECT_TRUE(f.button->AddBinding("ButtonTestPressLog Buttons", other))
        << "a wrong count is found on press";
    EXPECT_TRUE(f.button->AddBinding("ButtonTestPressLog Buttons late", doomed));
    EXPECT_FALSE(f.button->AddBinding("ButtonTestPressLog")) << "a binding needs a type and an operation";
    // The object is destroyed and a frame passes, so the binding's target is gone by the time of
    // the press.
    f.world.Destroy(doomed);
    f.world.Frame(kFrame);
    f.button->AddListener([&] {
        order.push_back("first listener");
        f.button->RemoveAllListeners(); // changing the list mid-press does not skip the rest of this press
    });
    // The number is how many names the log holds when this listener runs. A 1 proves that the
    // button's own binding had run before the listeners.
    f.button->AddListener([&] { order.push_back("second listener " + std::to_string(f.log->names.size())); });

    // The press counts as successful even though three of its bindings fail, each with its own
    // error in the log.
    ASSERT_TRUE(f.button->Press());

    EXPECT_EQ(f.log->names, std::vector<std::string>{"Resume"});
    EXPECT_EQ(otherLog->names, std::vector<std::string>{"two words"});
    EXPECT_EQ(order, (std::vector<std::string>{"first listener", "second listener 1"}));
    EXPECT_TRUE(captured.contains(LogLevel::error, "no type is registered as NoSuchType"));
    EXPECT_TRUE(captured.contains(LogLevel::error, "takes 1 argument(s), got 0"));
    EXPECT_TRUE(captured.contains(LogLevel::error, "its target object is gone"));
    EXPECT_EQ(f.button->listenerCount(), 0u);
}

TEST(Button, APointerPressesWhenItGoesDownAndUpOverTheSameButton) {
    testing::UiScene ui;
    auto makeButton = [&](const char* name, glm::vec2 position) {
        SceneObject* o = ui.Element(name, nullptr, {0.5f, 0.5f}, position, {200, 100});
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    };
    // The anchor is the centre of a 1280 x 720 window: 640 - 300 = 340, and half the width of 200
    // to each side gives 240..440.
    Button* play = makeButton("Play", {-300, 0}); // window pixels x 240..440, y 310..410
    Button* shop = makeButton("Shop", {300, 0});  // x 840..1040
    // The label spans x 290..390 and y 340..380 and takes the pointer itself, so the presses at
    // 300 and 340 hit the label first and have to be passed up to its parent button.
    SceneObject* label = ui.Element("Label", &play->sceneObject(), {0.5f, 0.5f}, {0, 0}, {100, 40});
    label->AddComponent<Text>()->raycastTarget = true;
    int plays = 0, shops = 0;
    play->AddListener([&] { ++plays; });
    shop->AddListener([&] { ++shops; });
    UiSystem& pointer = UiOf(ui.world);

    pointer.PointerMoved({300, 360});
    EXPECT_EQ(play->state(), ButtonState::highlighted);
    pointer.PointerDown({300, 360});
    EXPECT_EQ(play->state(), ButtonState::pressed);
    EXPECT_EQ(play->tint(), play->colours.pressed);
    pointer.PointerUp({340, 360}); // the label over the button: still the button
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(play->state(), ButtonState::highlighted);

    // Down on one button and up on another presses neither, so a player can still back out by
    // dragging away.
    pointer.PointerDown({300, 360});
    pointer.PointerUp({900, 360}); // dragged off onto another button
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(shops, 0);

    shop->interactable = false;
    EXPECT_EQ(shop->state(), ButtonState::disabled);
    pointer.PointerDown({900, 360});
    pointer.PointerUp({900, 360});
    EXPECT_EQ(shops, 0);

    // A disabled button still counts as UI, so a click on it does not fall through to the game;
    // the empty spot at y 100 does not count.
    EXPECT_TRUE(pointer.IsOverUi({900, 360}));
    EXPECT_FALSE(pointer.IsOverUi({640, 100}));
    EXPECT_EQ(pointer.ButtonAt({640, 100}), nullptr);
}

TEST(Button, AnImageInFrontCatchesThePointerAndAFadedPanelDoesNot) {
    testing::UiScene ui;
    SceneObject* under = ui.Element("Under", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    under->AddComponent<Image>();
    Button* button = under->AddComponent<Button>();
    // Added later at the same centre and larger, so it lies over the whole button.
    SceneObject* cover = ui.Element("Cover", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* coverImage = cover->AddComponent<Image>();
    auto* coverGroup = cover->AddComponent<CanvasGroup>();
    UiSystem& pointer = UiOf(ui.world);

    EXPECT_EQ(pointer.ButtonAt({640, 360}), nullptr) << "the cover is in front and has no button";
    coverImage->raycastTarget = false;
    EXPECT_EQ(pointer.ButtonAt({640, 360}), button);
    // Put back before the next change, so that each check has a single reason for the pointer to
    // pass through.
    coverImage->raycastTarget = true;
    coverGroup->blocksRaycasts = false;
    EXPECT_EQ(pointer.ButtonAt({640, 360}), button);
    coverGroup->blocksRaycasts = true;
    // blocksRaycasts is on again, so alpha 0 alone must let the pointer through; otherwise a fully
    // faded panel would go on swallowing clicks.
    coverGroup->alpha = 0;
    EXPECT_EQ(pointer.ButtonAt({640, 360}), button);
}

} // namespace
} // namespace engine
