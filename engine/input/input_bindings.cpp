/*
 * Converts the player's bindings between JSON text and InputBindings, and supplies the default
 * set. LoadBindingsFile reads the text and passes it to Parse, which walks the two sections and
 * checks each entry through an EntryReader before storing it over the base. The first problem ends
 * the parse, so a caller gets either a complete set of bindings or one message naming the entry.
 * ToJson writes the same section and setting names that Parse accepts; the two must change
 * together.
 */
#include "engine/input/input_bindings.h"

#include "engine/platform/file_write.h"
#include "engine/platform/json_file.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Takes the name by value because a leading '-' (inverted axis) is cut off before the lookup:
// "-lefty" is checked as "lefty". "triggers" is accepted separately since SDL has no axis of that
// name.
bool knownGamepadAxis(std::string name) {
    if (!name.empty() && name[0] == '-') name.erase(0, 1);
    return name == "triggers" ||
           SDL_GameControllerGetAxisFromString(name.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

bool knownGamepadButton(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

// Reads one binding object; a read that fails returns false and keeps the problem, naming the entry.
class EntryReader {
  public:
    EntryReader(const json& j, std::string entry) : j_(j), entry_(std::move(entry)) {}

    Failure failure() const { return Fail(problem_); }

    // Must run before the other reads. They treat an absent key as "not set", and a value that is
    // no object contains no keys, so without this check an entry such as "Yaw": 5 would pass as
    // empty.
    bool Only(std::initializer_list<const char*> keys) {
        if (!j_.is_object()) return fail("must be an object");
        for (const auto& [key, _] : j_.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) return fail("\"" + CutForMessage(key) + "\" is not a setting of a binding");
        }
        return true;
    }
    // An absent key leaves `out` as it was, so the base's keys stay. A present list replaces them
    // rather than adding to them, and [] unbinds them all. `out` may be left half filled on
    // failure, so pass a copy.
    bool Keys(const char* key, std::vector<Key>& out) {
        if (!j_.contains(key)) return true;
        std::vector<std::string> names;
        if (!strings(key, names)) return false;
        out.clear();
        for (const auto& n : names) {
            const Key k = KeyFromName(n);
            if (k == Key::None)
                return fail(std::string(key) + ": \"" + CutForMessage(n) + "\" is not a key name; " +
                            KeyNameHint(n));
            out.push_back(k);
        }
        return true;
    }
    bool Gamepad(const char* key, std::vector<std::string>& out, bool axes) {
        if (!j_.contains(key)) return true;
        std::vector<std::string> names;
        if (!strings(key, names)) return false;
        for (const auto& n : names)
            if (axes ? !knownGamepadAxis(n) : !knownGamepadButton(n))
                return fail(std::string(key) + ": \"" + CutForMessage(n) + "\" is not a gamepad " +
                            (axes ? "axis" : "button"));
        out = names;
        return true;
    }
    bool Mouse(const char* key, std::vector<int>& out) {
        if (!j_.contains(key)) return true;
        // The list is const, and indexing a const json with a missing key is undefined, so the
        // contains() test has to come first.
        const json& list = j_[key];
        if (!list.is_array()) return fail(std::string(key) + " must be a list of mouse buttons 1-3");
        out.clear();
        for (const json& b : list) {
            // The type test comes first because get<int>() throws on a string. 2.0 is refused too,
            // being a float in JSON.
            if (!b.is_number_integer() || b.get<int>() < 1 || b.get<int>() > 3)
                return fail(std::string(key) + " must be a list of mouse buttons 1-3");
            out.push_back(b.get<int>());
        }
        return true;
    }
    // 0 is refused and 1000 accepted. The range is tested as a double, before the value is
    // narrowed to float.
    bool Rate(const char* key, float& out) {
        if (!j_.contains(key)) return true;
        if (!j_[key].is_number() || j_[key].get<double>() <= 0 || j_[key].get<double>() > 1000)
            return fail(std::string(key) + " must be a number above 0, at most 1000");
        out = j_[key].get<float>();
        return true;
    }

  private:
    // Appends to `out` without clearing it, so callers hand in a fresh vector.
    bool strings(const char* key, std::vector<std::string>& out) {
        const json& list = j_[key];
        if (!list.is_array()) return fail(std::string(key) + " must be a list of names");
        for (const json& s : list) {
            if (!s.is_string()) return fail(std::string(key) + " must be a list of names");
            out.push_back(s.get<std::string>());
        }
        return true;
    }
    // Returns false so that a check can end with `return fail(...)`, which also stops the && chain
    // in Parse at the first problem.
    bool fail(const std::string& what) {
        problem_ = entry_ + ": " + what;
        return false;
    }
    // Held by reference: the parsed document must outlive the reader.
    const json& j_;
    std::string entry_;
    std::string problem_;
};

// Starts from an explicit array so that no keys gives [] and not null, which Keys would reject
// when the text is read back.
json keysJson(const std::vector<Key>& keys) {
    json list = json::array();
    for (Key k : keys)
        list.push_back(KeyName(k));
    return list;
}

} // namespace

// The braces fill the structs by position: negative, positive, gamepad for an axis (both rates
// stay 3), and keys, mouse, gamepad for a button. Reordering the struct fields would change these
// meanings.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.axes["Horizontal"] = {{Key::LeftArrow, Key::A}, {Key::RightArrow, Key::D}, {"leftx"}};
    // SDL's stick y grows downwards, so the '-' makes pushing up positive.
    b.axes["Vertical"] = {{Key::DownArrow, Key::S}, {Key::UpArrow, Key::W}, {"triggers", "-lefty"}};
    b.axes["Yaw"] = {{Key::Q}, {Key::E}, {"rightx"}};
    b.axes["Lift"] = {{Key::F}, {Key::R}, {"-righty"}};
    // Mouse buttons count from 1 here, so 3 is the right button, which Input::GetMouseButton calls
    // 1.
    b.buttons["Fire2"] = {{}, {3}, {"leftshoulder"}};
    b.buttons["Handbrake"] = {{Key::Space}, {}, {"a"}};
    b.buttons["Reset"] = {{Key::Backspace}, {}, {"y"}};
    b.buttons["Detach"] = {{Key::T}, {}, {"x"}};
    b.buttons["Camera"] = {{Key::C}, {}, {"rightstick"}};
    b.buttons["MapZoom"] = {{Key::M}, {}, {"back"}};
    b.buttons["Pause"] = {{Key::Escape}, {}, {"start"}};
    return b;
}

std::string InputBindings::ToJson() const {
    json root;
    for (const auto& [name, a] : axes)
        root["axes"][name] = {{"negative", keysJson(a.negative)},
                              {"positive", keysJson(a.positive)},
                              {"gamepad", a.gamepad},
                              {"sensitivity", a.sensitivity},
                              {"gravity", a.gravity}};
    for (const auto& [name, b] : buttons)
        root["buttons"][name] = {{"keys", keysJson(b.keys)}, {"mouse", b.mouse}, {"gamepad", b.gamepad}};
    return root.dump(2) + "\n";
}

// With the default base, {"axes": {"Yaw": {"sensitivity": 5}}} changes only that rate: Yaw keeps
// Q, E, "rightx" and gravity 3.
Result<InputBindings> InputBindings::Parse(const std::string& text, const std::string& file,
                                           InputBindings base) {
    const Result<json> parsed = ParseJson(text, file);
    if (!parsed) return parsed.failure();
    InputBindings result = std::move(base);
    for (const auto& [section, entries] : parsed->items()) {
        if (section != "axes" && section != "buttons")
            return Fail(file + ": \"" + CutForMessage(section) + "\" is not a section (axes, buttons)");
        if (!entries.is_object()) return Fail(file + ": " + section + " must be an object");
        for (const auto& [name, value] : entries.items()) {
            EntryReader r(value, file + ": " + section + "." + CutForMessage(name));
            bool ok = false;
            if (section == "axes") {
                // Works on a copy of the existing entry, so settings left out keep their values. A
                // name the base lacks starts with no inputs and both rates at 3.
                InputAxisBinding a = result.axes.count(name) ? result.axes[name] : InputAxisBinding{};
                ok = r.Only({"negative", "positive", "gamepad", "sensitivity", "gravity"}) &&
                     r.Keys("negative", a.negative) && r.Keys("positive", a.positive) &&
                     r.Gamepad("gamepad", a.gamepad, true) && r.Rate("sensitivity", a.sensitivity) &&
                     r.Rate("gravity", a.gravity);
                if (ok) result.axes[name] = a;
            } else {
                InputButtonBinding b =
                    result.buttons.count(name) ? result.buttons[name] : InputButtonBinding{};
                ok = r.Only({"keys", "mouse", "gamepad"}) && r.Keys("keys", b.keys) &&
                     r.Mouse("mouse", b.mouse) && r.Gamepad("gamepad", b.gamepad, false);
                if (ok) result.buttons[name] = b;
            }
            if (!ok) return r.failure();
        }
    }
    return result;
}

Result<InputBindings> LoadBindingsFile(const std::filesystem::path& file) {
    const Result<std::string> in = ReadInputFile(file);
    // Tested ahead of the general failure so that only a missing file gets written. Any other read
    // error is returned with the disk left alone.
    if (IsMissingFile(in)) {
        // A starting point for the player to edit; the defaults are used whether or not it is written.
        (void)WriteFileAtomically(file, InputBindings::Defaults().ToJson());
        return InputBindings::Defaults();
    }
    if (!in) return in.failure();
    return InputBindings::Parse(*in, file.string());
}

} // namespace engine
