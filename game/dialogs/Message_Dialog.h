#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>

namespace engine {
class Animator;
class SceneObject;
class Text;
} // namespace engine

// The scene-wide message panel: a header and a body text, opened and closed through its animator.
// The mission set-up shows each mission's objective on it. Closing the first mission's objective plays
// the two-shot introduction over the world before the gameplay camera and HUD come back.
class Message_Dialog : public engine::Component {
  public:
    // The scene's message dialog; set when the component is created, null while there is none.
    static Message_Dialog* Instance;

    engine::Ref<engine::Animator> anim; // triggers "Open" and "Close"
    engine::Ref<engine::SceneObject> messangePanel;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::SceneObject> cutScene;   // first shot of the introduction
    engine::Ref<engine::SceneObject> cutScene2;  // second shot
    engine::Ref<engine::SceneObject> MainCam;    // gameplay camera, hidden during the introduction
    engine::Ref<engine::SceneObject> MainCanvas; // gameplay HUD, hidden during the introduction
    engine::Ref<engine::SceneObject> msg;        // container of the captions
    engine::Ref<engine::SceneObject> msg1;
    engine::Ref<engine::SceneObject> msg2;

    void OnCreated() override;
    void OnDestroyed() override;

    void ShowMessage(std::string header, std::string message);
    void ClosePanel();
    void loadMessage();
    engine::Routine load();
};
