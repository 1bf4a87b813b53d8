// The message dialog that shows each mission's objective, and the first mission's introduction: two
// slow camera shots over the world with a caption each.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/scenes/kit/dialog_screens/dialog_screens.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"

#include <memory>

namespace in_game_dialogs::screens {
namespace {

using ui_kit::Centre;
namespace colour = ui_kit::colour;

constexpr int kMessageCanvasOrder = 50; // above the HUD and the other dialogs
constexpr float kPopSeconds = 0.3f;

engine::Text* textOf(engine::SceneObject* label) { return label->GetComponent<engine::Text>(); }

// "Open" pops the panel in, "Close" shrinks it away; both on unscaled time, since the game stands
// still while an objective is shown.
std::shared_ptr<engine::AnimatorController> panelAnimation() {
    // The path starts from the object that holds the Animator, the dialog's root, so it has to
    // match the names of the "MessagePanel" dialog and its "Panel" child that BuildMessage creates
    // there.
    const std::string panel = "MessagePanel/Panel";
    auto open = std::make_shared<engine::AnimationClip>();
    open->name = "MessageOpen";
    // Grows from 0.3 to 1.06 at 0.21 s, then settles to 1 at 0.3 s, which gives the pop a small
    // overshoot.
    open->Scale(panel,
                {{0, glm::vec3(0.3f)}, {kPopSeconds * 0.7f, glm::vec3(1.06f)}, {kPopSeconds, glm::vec3(1)}});
    auto close = std::make_shared<engine::AnimationClip>();
    close->name = "MessageClose";
    // The last key is 0.2, not 0, so the clip alone does not take the panel off the screen; the
    // panel object also has to be switched off.
    close->Scale(panel, {{0, glm::vec3(1)}, {kPopSeconds, glm::vec3(0.2f)}});
    auto controller = std::make_shared<engine::AnimatorController>("MessagePanel");
    controller->AddTrigger("Open").AddTrigger("Close");
    controller->AddState("Hidden", nullptr).AddState("Opened", open).AddState("Closed", close);
    // The condition names must repeat the triggers added above, since these two transitions are
    // what lead to the clips.
    controller->AddTransition("", "Opened", {{"Open", engine::AnimatorCondition::Mode::Trigger}});
    controller->AddTransition("", "Closed", {{"Close", engine::AnimatorCondition::Mode::Trigger}});
    return controller;
}

engine::SceneObject* caption(engine::SceneObject* captions, const char* name, const std::string& text) {
    // Both captions take the same place near the bottom edge, so they are for showing one at a
    // time; each starts inactive.
    engine::SceneObject* strip =
        ui_kit::Panel(captions, name, ui_kit::At({0.5f, 0.0f}, {0, 90}, {1100, 110}), colour::panel);
    ui_kit::Label(strip, "Text", ui_kit::Fill(), text, 32);
    strip->SetActive(false);
    return strip;
}

// A camera that drifts from `from` to `to` over `seconds`, looking at `target` from its start.
engine::SceneObject* cameraShot(engine::World& world, const char* name, glm::vec3 from, glm::vec3 to,
                                glm::vec3 target, float seconds) {
    engine::SceneObject* shot = world.CreateObject(name);
    shot->transform().setPosition(from);
    // The position has to be set first, because the aim is worked out from where the camera
    // stands. The clip moves only the position, so the camera keeps this direction for the whole
    // drift.
    shot->transform().LookAt(target);
    shot->AddComponent<engine::Camera>()->farClipPlane = 1500.0f;
    auto drift = std::make_shared<engine::AnimationClip>();
    drift->name = std::string(name) + "Drift";
    // The empty path means the shot object itself, which carries the Animator. The first key
    // equals the position set above, so the drift starts without a jump.
    drift->Move("", {{0, from}, {seconds, to}});
    auto controller = std::make_shared<engine::AnimatorController>(drift->name);
    controller->AddState("Drift", drift);
    shot->AddComponent<engine::Animator>()->SetController(controller);
    shot->SetActive(false);
    return shot;
}

void buildIntroduction(Message_Dialog& dialog, engine::SceneObject& messageCanvas) {
    engine::World& world = messageCanvas.world();
    // A wide view of the city from the south, then from over the sea along the harbour quay.
    dialog.cutScene = cameraShot(world, "IntroShot1", {-60, 95, -360}, {40, 85, -345}, {0, 0, -20}, 8.0f);
    // Covers 240 units along z in 15 seconds, 16 units a second, while sinking from 38 to 32.
    dialog.cutScene2 = cameraShot(world, "IntroShot2", {330, 38, -190}, {330, 32, 50}, {220, 0, -40}, 15.0f);
    engine::SceneObject* captions = ui_kit::Group(&messageCanvas, "IntroCaptions", ui_kit::Fill());
    dialog.msg1 = caption(captions, "IntroCaption1",
                          "Welcome to the city! Trucks, trailers and cargo are waiting for you.");
    dialog.msg2 =
        caption(captions, "IntroCaption2", "Deliver each load to its marked bay before the clock runs out.");
    // The group and each caption are inactive separately, so a caption shows only when both it and
    // the group are switched on.
    captions->SetActive(false);
    dialog.msg = captions;
}

} // namespace

engine::SceneObject* BuildMessage(engine::SceneObject& hudCanvas, bool withIntroduction) {
    // The canvas is made in the same world as the HUD but not under it, so hiding the HUD canvas
    // leaves the message and the captions alone. The function returns the dialog's root, not this
    // canvas.
    engine::SceneObject* canvas = ui_kit::Canvas(hudCanvas.world(), "MessageCanvas", kMessageCanvasOrder);
    engine::SceneObject* root = ui_kit::Group(canvas, kMessage, ui_kit::Fill());
    auto* dialog = root->AddComponent<Message_Dialog>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(panelAnimation());
    dialog->anim = animator;

    engine::SceneObject* panelRoot = ui_kit::Dialog(root, "MessagePanel", {780, 460});
    engine::SceneObject* panel = panelRoot->FindChild("Panel");
    dialog->headerText = textOf(ui_kit::Label(TitleStrip(panel, colour::accent), "HeaderText", ui_kit::Fill(),
                                              "OBJECTIVE", 44, colour::ink));
    dialog->messageText = textOf(ui_kit::Label(panel, "MessageText", Centre({0, 20}, {700, 220}), "", 32));
    engine::SceneObject* ok = ui_kit::Button(panel, "Ok", Centre({0, -160}, {260, 84}), "OK", colour::go);
    // The button is named "Ok", which is not the handler's name, so the method is spelled out here
    // instead of going through Bound.
    ui_kit::Bind(ok, "Message_Dialog ClosePanel", root);
    // Only the panel is switched off. The root stays active with its Message_Dialog and Animator,
    // ready to open the panel later.
    panelRoot->SetActive(false);
    dialog->messangePanel = panelRoot;

    dialog->MainCanvas = &hudCanvas;
    // Without the introduction, the shot and caption fields of the dialog are not filled in here.
    if (withIntroduction) buildIntroduction(*dialog, *canvas);
    return root;
}

} // namespace in_game_dialogs::screens
