/*
 * Shows a header and text on a panel whenever a mission announces its objective, and closes it
 * again with an animation. The subscription to ObjectiveShown lasts as long as the component, not
 * the panel. While mission 0 is current, closing also starts the load routine, which swaps the
 * gameplay camera and HUD for two timed shots with captions and then swaps them back.
 */
#include "game/dialogs/Message_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NMission_Controller.h"

Message_Dialog* Message_Dialog::Instance = nullptr;

namespace {
constexpr float kFirstShotSeconds = 8.0f;
constexpr float kSecondShotSeconds = 15.0f;
constexpr float kCloseAnimationSeconds = 0.5f;

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

void Message_Dialog::OnCreated() {
    Instance = this;
    // Made at creation because it is ShowMessage itself that opens the panel.
    NMission_Controller::ObjectiveShown.Add(this, &Message_Dialog::ShowMessage);
}

void Message_Dialog::OnDestroyed() {
    NMission_Controller::ObjectiveShown.Remove(this, &Message_Dialog::ShowMessage);
    // A newer dialog may already have taken the place; only the holder clears it.
    if (Instance == this) Instance = nullptr;
}

void Message_Dialog::ShowMessage(std::string header, std::string message) {
    setActive(messangePanel, true);
    if (anim) anim->SetTrigger("Open");
    if (headerText) headerText->text = std::move(header);
    if (messageText) messageText->text = std::move(message);
}

void Message_Dialog::ClosePanel() {
    // Speed returns to normal first, before the closing animation and its timer start.
    world().time().timeScale = 1.0f;
    if (anim) anim->SetTrigger("Close");
    // The panel stays up for the half second of the closing animation.
    Invoke("loadMessage", kCloseAnimationSeconds);
    // Number 0 is the first mission; from 1 on, closing ends here.
    if (Game_Manager::Instance()->missionNumber != 0) return;
    // These stay off until load has run to its end, as that is where this class turns them on
    // again.
    setActive(MainCam, false);
    setActive(MainCanvas, false);
    setActive(cutScene, true);
    setActive(msg, true);
    StartRoutine("load", load());
}

void Message_Dialog::loadMessage() { setActive(messangePanel, false); }

// Suspends at each wait and resumes later: the first shot ends at 8 s, the second at 23 s.
engine::Routine Message_Dialog::load() {
    setActive(msg1, true);
    co_await engine::WaitSeconds{kFirstShotSeconds};
    setActive(cutScene, false);
    setActive(cutScene2, true);
    setActive(msg1, false);
    setActive(msg2, true);
    co_await engine::WaitSeconds{kSecondShotSeconds};
    setActive(msg2, false);
    setActive(msg, false);
    setActive(MainCam, true);
    setActive(MainCanvas, true);
    setActive(cutScene2, false);
}

namespace {
// load() is a routine the dialog starts itself; it is not offered as a by-name operation.
const auto registered = engine::Reflect<Message_Dialog>("Message_Dialog")
                            .Field("anim", &Message_Dialog::anim)
                            .Field("messangePanel", &Message_Dialog::messangePanel)
                            .Field("headerText", &Message_Dialog::headerText)
                            .Field("messageText", &Message_Dialog::messageText)
                            .Field("cutScene", &Message_Dialog::cutScene)
                            .Field("cutScene2", &Message_Dialog::cutScene2)
                            .Field("MainCam", &Message_Dialog::MainCam)
                            .Field("MainCanvas", &Message_Dialog::MainCanvas)
                            .Field("msg", &Message_Dialog::msg)
                            .Field("msg1", &Message_Dialog::msg1)
                            .Field("msg2", &Message_Dialog::msg2)
                            .Op("ShowMessage", &Message_Dialog::ShowMessage)
                            .Op("ClosePanel", &Message_Dialog::ClosePanel)
                            .Op("loadMessage", &Message_Dialog::loadMessage);
} // namespace
