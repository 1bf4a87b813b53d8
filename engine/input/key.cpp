#include "engine/input/key.h"

#include "engine/input/sdl_keys.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace engine {

Key KeyFromName(std::string_view name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    return code == SDL_SCANCODE_UNKNOWN ? Key::None : KeyFromScancode(code);
}

const char* KeyName(Key key) {
    const SDL_Scancode code = ScancodeOf(key);
    return code == SDL_SCANCODE_UNKNOWN ? "None" : SDL_GetScancodeName(code);
}

namespace {

// How many letters to change, add or drop to turn one name into the other, ignoring case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

std::string KeyNameHint(std::string_view wrongName) {
    std::string nearest, all;
    std::size_t best = 3; // further than two edits away is no longer "near"
    for (int k = int(Key::None) + 1; k < int(Key::Count); ++k) {
        const std::string name = KeyName(Key(k));
        all += (all.empty() ? "" : ", ") + name;
        // The lengths alone put a long wrong name far from every key (and keep its cost small).
        const std::size_t lengths =
            std::max(wrongName.size(), name.size()) - std::min(wrongName.size(), name.size());
        if (lengths >= best) continue;
        if (const std::size_t d = editDistance(wrongName, name); d < best) {
            best = d;
            nearest = name;
        }
    }
    return nearest.empty() ? "the key names are " + all : "did you mean \"" + nearest + "\"?";
}

} // namespace engine
