#pragma once

#include "engine/core/ref.h"
#include "engine/core/system.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Button;
struct InputPress;

// Menus and dialogs without a pointer: the keyboard's arrows and Tab, or a pad's d-pad and left
// stick, move the selection focus between the buttons the player can reach (live, interactable, and
// not covered by other UI such as a dialog's backdrop); Enter, Space or A press the focused one;
// Escape or B press the front screen's own back button; Start (and Escape where there is no back
// button) presses the pause button, or "Resume" while the pause dialog is up.
//
// The focus stays unset, and nothing is drawn for it, until the player first navigates. It starts on
// the front screen's primary button (the last drawn one marked so: a card or dialog over the menu
// comes before the menu's own), else on that screen's first button in reading order that is not its
// back button. A focused button that a dialog covers or that goes away hands the focus on the same
// way, so the keys always act on the screen in front; a move or press in that frame or the next only
// shows where it went. Keys and pad buttons act in the order they were pressed.
class FocusNavigation : public System {
  public:
    enum class Move { up, down, left, right, next, previous };

    explicit FocusNavigation(World& world) : world_(world) {}

    // Names of back buttons, most wanted first (after them, any name ending in "Back"), and of pause
    // buttons.
    std::vector<std::string> backNames{"Resume", "Back", "No", "Cancel", "Close", "CloseButton"};
    std::vector<std::string> pauseNames{"Pause", "PauseButton"};
    // Something drawn over the whole UI that answers the keys itself (an ad's page): while one of these
    // says so, the focus leaves the keys alone.
    std::vector<std::function<bool()>> overlays;

    // The buttons the player can reach now that take part in navigation, in draw order.
    std::vector<Button*> Reachable();
    Button* focused();
    // The focused button for drawing its ring: cheap, and possibly covered by a dialog drawn over it.
    const Button* focusShown() const;
    void Focus(Button* button);

    void MoveFocus(Move move);
    bool PressFocused();
    bool Back();
    bool Pause();

    // Something else reads this frame's keys and pad buttons (a controls screen waiting for the key
    // to bind): the focus leaves them alone.
    void LeaveKeysThisFrame();

    void Update() override;
    void SceneLoaded() override { focus_ = nullptr; }

  private:
    std::vector<Button*> reachable(bool navigableOnly);
    Button* reachableNamed(const std::vector<std::string>& names, bool navigableOnly);
    Button* startingButton();
    void handOn();
    bool justHandedOn() const;
    bool act(const InputPress& press); // true when a back button answered it
    bool isBack(const Button& button) const;
    bool overlaid() const;
    void readStick(float dt);

    World& world_;
    Ref<Button> focus_;
    glm::vec2 heldStick_{0.0f};
    float repeatIn_ = 0.0f; // real seconds until a held stick moves the focus again
    long keysLeftOn_ = -1;  // the frame whose keys are someone else's
    long handedOnAt_ = -1;  // the frame the focus last moved on by itself (its button went or was covered)
};

FocusNavigation& NavigationOf(World& world);

} // namespace engine
