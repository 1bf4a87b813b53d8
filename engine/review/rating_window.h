#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Button;
class Image;
class SceneObject;

// The rate-us window kit: five stars, an accept button, and two follow-ups: the store panel (for a
// good rating, with its "Rate" button) and the feedback panel (for the rest). Initialised once a
// menu start with the number of game launches, it opens when that number has reached its threshold
// (preference "remindRating", `reminderInterval` until first postponed) and the game is not marked
// rated (preference "isAppRated" = 1).
class RatingWindow : public Component {
  public:
    Ref<SceneObject> window;
    std::vector<Ref<Image>> stars;
    Ref<Button> acceptButton;
    Ref<SceneObject> storePanel;
    Ref<SceneObject> feedbackPanel;
    int reminderInterval = 5; // launches between two showings
    int storeStars = 4;       // the fewest stars that lead to the store
    glm::vec4 starOn{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 starOff{0.35f, 0.38f, 0.45f, 1.0f};

    void Init(int launches);
    void SetStars(int count);
    // The chosen rating: the store panel from `storeStars` on, else the feedback panel.
    void Accept();
    // The player rates in the store: never asked again.
    void RateNow();
    // Asked again `reminderInterval` launches later.
    void Later();

    int chosenStars() const { return chosen_; }

  private:
    void open();
    void hide();

    int launches_ = 0;
    int chosen_ = 0;
};

} // namespace engine
