#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"
#include "engine/ui/rich_text.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr EnumName kValues[] = {
        {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8},
    };
};

// A UI text: the string as the game wrote it (tags kept), drawn in its rectangle.
class Text : public Component {
  public:
    std::string text;
    std::string font = "default";
    int fontSize = 28; // canvas units
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    bool raycastTarget = false;

    // The style of text outside any tag.
    TextStyle baseStyle() const { return {color, float(fontSize), bold, false}; }
    // The runs to draw: parsed when rich text is on, else the whole string in the base style.
    void Runs(std::vector<TextRun>& out) const;
};

} // namespace engine
