/*
 * Turns a press into calls on scene objects and into C++ callbacks. A binding is stored as names
 * and text, and its target, type, operation and receiver are resolved again at each press, so it
 * may be added before they exist. Press checks that the button is usable, selects it, and runs the
 * bindings before the listeners. The hover and pointer flags affect only the button's look,
 * through state() and tint().
 */
#include "engine/ui/button.h"

#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Gives the form used in the error log, such as Panel.Show(main, 2).
std::string describe(const ButtonBinding& b) {
    std::string text = b.type + "." + b.op + "(";
    for (std::size_t i = 0; i < b.args.size(); ++i)
        text += (i ? ", " : "") + b.args[i];
    return text + ")";
}

// The registered view of `type` on `target`: its first component of that type, or the instance of a
// plain registered object.
void* receiverOf(const TypeInfo& type, SceneObject& target) {
    // A plain type without an instance function yields null, which runBinding reports as a missing
    // receiver.
    if (!type.isComponent) return type.instance ? type.instance() : nullptr;
    for (const auto& component : target.components())
        if (void* self = type.cast(component.get())) return self;
    return nullptr;
}

// Lets an operation's text arguments name scene objects. The world is captured by reference, so
// the context must not outlive it.
TextContext objectsByName(World& world) {
    return {[&world](std::string_view name) -> Result<SceneObject*> {
        if (SceneObject* found = world.FindAnyByName(name)) return found;
        return Fail("no object is named '" + std::string(name) + "'");
    }};
}

} // namespace

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(sceneObject()); }

bool Button::Press() {
    if (!isLive() || !IsInteractable()) return false;
    UiOf(world()).SetSelected(&sceneObject());
    // Copies: a binding or listener may change the lists while they run.
    const std::vector<ButtonBinding> bindings = bindings_;
    for (const ButtonBinding& b : bindings)
        runBinding(b);
    // Copied after the bindings have run, so a listener added by a binding runs in this press,
    // while one added by another listener waits for the next.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners)
        listener();
    return true;
}

void Button::runBinding(const ButtonBinding& b) {
    const std::string where = "button " + name() + ": " + describe(b) + ": ";
    // targetsSelf tells a binding meant for this button from one whose target was destroyed; both
    // have a null target.
    SceneObject* target = b.targetsSelf ? &sceneObject() : b.target.get();
    if (!target) return Log::Error(where + "its target object is gone");
    const TypeInfo* type = Registry::Find(b.type);
    if (!type) return Log::Error(where + "no type is registered as " + b.type);
    const OpInfo* op = type->findOp(b.op);
    if (!op) return Log::Error(where + b.type + " has no operation " + b.op);
    void* self = receiverOf(*type, *target);
    if (!self) return Log::Error(where + target->name() + " has no " + b.type);
    const CallResult result = op->call(self, b.args, objectsByName(world()));
    if (!result) Log::Error(where + result.error());
}

void Button::AddBinding(ButtonBinding binding) { bindings_.push_back(std::move(binding)); }

Result<> Button::AddBinding(std::string_view text, SceneObject* target) {
    Result<std::vector<std::string>> words = TokenizeConsoleLine(text);
    if (!words) return Fail("binding '" + std::string(text) + "': " + words.error());
    std::vector<std::string>& tokens = *words;
    // For example, Panel Show "main menu" becomes type Panel, operation Show and one argument.
    // Whether the type and operation exist is checked only at a press.
    if (tokens.size() < 2) return Fail("binding '" + std::string(text) + "' needs TYPE OP [ARG...]");
    ButtonBinding b;
    b.targetsSelf = target == nullptr;
    b.target = target;
    b.type = std::move(tokens[0]);
    b.op = std::move(tokens[1]);
    b.args.assign(std::make_move_iterator(tokens.begin() + 2), std::make_move_iterator(tokens.end()));
    bindings_.push_back(std::move(b));
    return Ok();
}

void Button::BindOwnName(SceneObject* target, std::string type, std::string op) {
    ButtonBinding b;
    b.targetsSelf = target == nullptr;
    b.target = target;
    b.type = std::move(type);
    b.op = std::move(op);
    // The name is copied now, so renaming the object later does not change the argument.
    b.args = {name()};
    bindings_.push_back(std::move(b));
}

void Button::AddListener(std::function<void()> listener) {
    // Calling an empty std::function throws, so it is dropped here.
    if (listener) listeners_.push_back(std::move(listener));
}

ButtonState Button::state() const {
    // Tested first so that a locked button looks disabled even under the pointer. A held pointer
    // that has slid off the button shows as normal.
    if (!IsInteractable()) return ButtonState::disabled;
    if (pointerDown_ && hovered_) return ButtonState::pressed;
    if (hovered_) return ButtonState::highlighted;
    return ButtonState::normal;
}

glm::vec4 Button::tint() const {
    switch (state()) {
    case ButtonState::highlighted:
        return colours.highlighted;
    case ButtonState::pressed:
        return colours.pressed;
    case ButtonState::disabled:
        return colours.disabled;
    case ButtonState::normal:
        break;
    }
    return colours.normal;
}

// Otherwise a button hidden while held would still look pressed when shown again.
void Button::OnDeactivated() {
    hovered_ = false;
    pointerDown_ = false;
}

} // namespace engine
