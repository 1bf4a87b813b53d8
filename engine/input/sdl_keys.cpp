/*
 * Translates between Key values and SDL scancodes in both directions. Letters, 1 to 9 and F9 to
 * F12 run in the same order in both enums, so they are converted by their distance from the first
 * of their run. The other keys except 0 come from one table that both functions search, which
 * keeps the two directions in step.
 */
#include "engine/input/sdl_keys.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::pair<Key, SDL_Scancode>, 24> kNamed = {{
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Tab, SDL_SCANCODE_TAB},
    {Key::BackQuote, SDL_SCANCODE_GRAVE},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT},
    {Key::LeftControl, SDL_SCANCODE_LCTRL},
    {Key::RightControl, SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
    {Key::UpArrow, SDL_SCANCODE_UP},
    {Key::DownArrow, SDL_SCANCODE_DOWN},
    {Key::LeftArrow, SDL_SCANCODE_LEFT},
    {Key::RightArrow, SDL_SCANCODE_RIGHT},
    {Key::F1, SDL_SCANCODE_F1},
    {Key::F2, SDL_SCANCODE_F2},
    {Key::F3, SDL_SCANCODE_F3},
    {Key::F4, SDL_SCANCODE_F4},
    {Key::F5, SDL_SCANCODE_F5},
    {Key::F6, SDL_SCANCODE_F6},
    {Key::F7, SDL_SCANCODE_F7},
    {Key::F8, SDL_SCANCODE_F8},
}};

} // namespace

Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9 while Key places Alpha0 before Alpha1, so 0 needs a case of its own.
    // SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and gives Alpha1 + 2, which is Alpha3.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_0) return Key::Alpha0;
    if (code >= SDL_SCANCODE_F9 && code <= SDL_SCANCODE_F12)
        return Key(int(Key::F9) + (code - SDL_SCANCODE_F9));
    for (const auto& [key, scancode] : kNamed)
        if (scancode == code) return key;
    return Key::None;
}

SDL_Scancode ScancodeOf(Key key) {
    const int k = int(key);
    if (key >= Key::A && key <= Key::Z) return SDL_Scancode(SDL_SCANCODE_A + (k - int(Key::A)));
    if (key == Key::Alpha0) return SDL_SCANCODE_0;
    if (key >= Key::Alpha1 && key <= Key::Alpha9)
        return SDL_Scancode(SDL_SCANCODE_1 + (k - int(Key::Alpha1)));
    if (key >= Key::F9 && key <= Key::F12) return SDL_Scancode(SDL_SCANCODE_F9 + (k - int(Key::F9)));
    for (const auto& [named, scancode] : kNamed)
        if (named == key) return scancode;
    // Key::None and Key::Count end up here, as would a key added to the enum without a mapping.
    return SDL_SCANCODE_UNKNOWN;
}

} // namespace engine
