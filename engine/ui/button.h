#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// One thing a button does when pressed: call operation `op` of the first component of registered
// type `type` on `target` (the button's own object when the target is not set) with `args` as text,
// the way a dialog's Buttons(name) is bound with each button's own name.
struct ButtonBinding {
    Ref<SceneObject> target;
    bool targetsSelf = true; // false: `target` was given (and may since have been destroyed)
    std::string type;
    std::string op;
    std::vector<std::string> args;
};

// The look of a button in its states; the drawing code tints the button's image with it.
enum class ButtonState { normal, highlighted, pressed, disabled };

struct ButtonColours {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A pressable UI element. A press (a tap released over it, the console's `press`, or Press()) runs
// its bindings in order, then its listeners in order; it does nothing while the button is not live
// (its object inactive or the component disabled) or not interactable, which includes a canvas group
// above it that is not interactable. A binding that cannot run is logged with what was wrong and the
// others still run.
class Button : public Component {
  public:
    bool interactable = true;
    bool navigable = true; // false: the keyboard and pad focus passes it by (HUD shortcuts, touch controls)
    bool primary = false;  // the keyboard and pad focus starts on it in its screen ("PLAY", "OK", "Next")
    ButtonColours colours;

    // Returns whether the press happened.
    bool Press();
    // The own flag and every canvas group above allows interaction; a press also needs the button live.
    bool IsInteractable() const;

    void AddBinding(ButtonBinding binding);
    // "TYPE OP [ARG...]" (arguments may be double-quoted); target null: the button's own object.
    // Fails, adding nothing, when the text is not a binding.
    Result<> AddBinding(std::string_view text, SceneObject* target = nullptr);
    // Binds `type`.`op`(this button's object name) on `target`: the dialogs' Buttons(name) pattern.
    void BindOwnName(SceneObject* target, std::string type, std::string op = "Buttons");
    const std::vector<ButtonBinding>& bindings() const { return bindings_; }
    void ClearBindings() { bindings_.clear(); }

    // C++ listeners run after the bindings.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Pointer state, set by the UI system's pointer handling.
    ButtonState state() const;
    glm::vec4 tint() const;
    bool hovered() const { return hovered_; }
    bool pointerDown() const { return pointerDown_; }

    void OnDeactivated() override;

  private:
    friend class UiSystem;
    void runBinding(const ButtonBinding& binding);

    std::vector<ButtonBinding> bindings_;
    std::vector<std::function<void()>> listeners_;
    bool hovered_ = false;
    bool pointerDown_ = false;
};

} // namespace engine
