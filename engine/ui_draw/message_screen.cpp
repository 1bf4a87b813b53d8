/*
 * Paints a full-window dialog: a navy background, then a centred panel whose height is worked out
 * from the measured message before anything inside it is drawn. Sizes are set for 1280x720 and
 * scaled to the window.
 */
#include "engine/ui_draw/message_screen.h"

#include "engine/geometry/palette.h"
#include "engine/ui_draw/ui_renderer.h"

#include <algorithm>

namespace engine {

void MessageScreen::Draw(ImDrawList& list, glm::vec2 screen, const std::string& heading,
                         const std::string& message, const std::string& hint) const {
    const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    list.AddRectFilled({0, 0}, {screen.x, screen.y}, ToImColor(palette::kNavy));
    const float width = 900.0f * scale, pad = 36.0f * scale;
    const float title = 44.0f * scale, body = 24.0f * scale, small = 20.0f * scale;
    ImFont* bodyFont = fonts_.Pick(body, false);
    const float wrap = width - 2 * pad;
    const ImVec2 text = bodyFont->CalcTextSizeA(body, 1e9f, wrap, message.c_str());
    // One pad lies above the title, 0.75 below it and one under the message; a hint brings its own
    // line and another pad. The steps of y below must add up to this sum.
    const float height = pad * 2.75f + title + text.y + (hint.empty() ? 0.0f : pad + small);
    // A panel taller than the window keeps its top on screen and runs off the bottom.
    const ImVec2 min{(screen.x - width) * 0.5f, std::max(0.0f, (screen.y - height) * 0.5f)};
    const ImVec2 max{min.x + width, min.y + height};
    list.AddRectFilled(min, max, ToImColor(palette::kPanel), 18.0f * scale);
    list.AddRect(min, max, ToImColor(palette::kRed), 18.0f * scale, 0, 3.0f * scale);
    float y = min.y + pad;
    list.AddText(fonts_.Pick(title, true), title, {min.x + pad, y}, ToImColor(palette::kAccent),
                 heading.c_str());
    y += title + pad * 0.75f;
    list.AddText(bodyFont, body, {min.x + pad, y}, ToImColor(palette::kOffWhite), message.c_str(), nullptr,
                 wrap);
    y += text.y + pad;
    list.AddText(fonts_.Pick(small, false), small, {min.x + pad, y}, ToImColor(palette::kStone),
                 hint.c_str());
}

} // namespace engine
