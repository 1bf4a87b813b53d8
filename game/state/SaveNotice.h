#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/prefs/save_problem.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

// A strip that tells the player about their saved progress: while saving fails, why ("Progress cannot
// be saved: disk full"), until the store can save again; and in the menu, once after a start that
// restored the progress from a backup, when that backup was made.
class SaveNotice : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> strip; // shown only with a notice
    engine::Ref<engine::Image> background;  // of the strip, tinted by the kind of notice
    engine::Ref<engine::Text> text;
    glm::vec4 problemColour{0.89f, 0.30f, 0.27f, 1.0f};
    glm::vec4 restoreColour{0.25f, 0.55f, 0.90f, 1.0f};
    bool tellsOfRestore = false; // the menu's strip; the HUDs' only tell of failing saves

    // The notice's source text (English) for a problem; empty for none.
    static std::string ProblemText(engine::SaveProblem problem);

    void OnStart() override;
    void OnLateUpdate() override;

  private:
    void show(const std::string& source, glm::vec4 colour);

    std::string restoreDate_; // set when the store told of a restore at the start of this menu
    engine::SaveProblem shownProblem_ = engine::SaveProblem::none;
    bool drawn_ = false;
};
