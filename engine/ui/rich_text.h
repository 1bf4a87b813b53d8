#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The look of a stretch of text.
struct TextStyle {
    glm::vec4 colour{1.0f};
    float size = 14.0f;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style. Line breaks stay in the text.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into styled runs. Tags: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, <b>, <i>,
// <size=N>, each closed by </color>, </b>, </i>, </size>; they nest (32 deep). Anything that is not a
// well-formed known tag (an unknown tag, a bad value, a closing tag with nothing open to close, a lone '<')
// is shown as written. A tag left open styles the rest of the text. A closing tag closes the innermost open
// tag of its name and any opened inside it. Adjacent runs of the same style are merged; empty runs are
// dropped.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The same into `out` (replacing what it held), reusing its storage: parsing every frame allocates nothing.
void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& out);

// The text a reader sees: the tags taken out, everything else kept.
std::string StripRichText(std::string_view text);

// A colour by name (red, green, blue, white, black, yellow, cyan, magenta, grey/gray, orange, ...)
// or as #RRGGBB / #RRGGBBAA. Returns false and leaves `out` alone for anything else.
bool ParseColour(std::string_view text, glm::vec4& out);

} // namespace engine
