#pragma once

#include <string>
#include <string_view>

namespace engine {

// Keyboard keys by what is printed on them (independent of the keyboard layout's letters).
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, BackQuote,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// The key's name as SDL spells it ("Space", "Left Shift", "A"), for settings files; None for an
// unknown name.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);
// For a name that is not a key: "did you mean \"Space\"?" for a close one, else every key name.
std::string KeyNameHint(std::string_view wrongName);

} // namespace engine
