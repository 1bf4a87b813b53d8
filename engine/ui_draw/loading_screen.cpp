/*
 * Paints a full-screen loading picture into a draw list: a background gradient, the title, a
 * progress bar and one tip. It keeps no state between calls, so the caller passes the screen size
 * and progress each time. Sizes scale from a 1280 x 720 layout, while heights on the page are
 * fractions of the screen.
 */
#include "engine/ui_draw/loading_screen.h"

#include "engine/geometry/palette.h"
#include "engine/ui_draw/ui_renderer.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {
const char* const kTips[] = {
    "Back up slowly to couple the trailer.",
    "Watch the countdown: deliver before it runs out.",
    "Hold the car inside the bay for three seconds to park.",
    "Keep out of deep water.",
    "Crashes cost health; the repair dialog can fix it.",
};

// Centres the text on centreX only; y is the top of the line.
void centred(ImDrawList& list, ImFont* font, float size, float centreX, float y, ImU32 color,
             const char* text) {
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text);
    list.AddText(font, size, {centreX - extent.x * 0.5f, y}, color, text);
}
} // namespace

void LoadingScreen::Draw(ImDrawList& list, glm::vec2 screen, float progress) const {
    const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    // The colours go clockwise from the top left, so the gradient runs from navy at the top to the
    // panel colour at the bottom.
    list.AddRectFilledMultiColor({0, 0}, {screen.x, screen.y}, ToImColor(palette::kNavy),
                                 ToImColor(palette::kNavy), ToImColor(palette::kPanel),
                                 ToImColor(palette::kPanel));
    const float cx = screen.x * 0.5f;
    const float title = 72.0f * scale, body = 28.0f * scale;
    centred(list, fonts_.Pick(title, true), title, cx, screen.y * 0.32f, ToImColor(palette::kAccent),
            "TOWLINE");
    centred(list, fonts_.Pick(body, false), body, cx, screen.y * 0.32f + title * 1.3f,
            ToImColor(palette::kOffWhite), "Loading...");

    const float width = 560.0f * scale, height = 26.0f * scale, top = screen.y * 0.66f;
    const ImVec2 min{cx - width * 0.5f, top}, max{cx + width * 0.5f, top + height};
    list.AddRectFilled(min, max, ToImColor(palette::kPanelLight), height * 0.5f);
    const float filled = std::clamp(progress, 0.0f, 1.0f) * width;
    // At a scale of 1 the bar is 560 wide and progress 0.5 fills 280. A fill of 13 or less, half
    // the bar's height, is left out, being no wider than the radius of the rounded ends.
    if (filled > height * 0.5f)
        list.AddRectFilled(min, {min.x + filled, max.y}, ToImColor(palette::kAccent), height * 0.5f);
    const float tipSize = 22.0f * scale;
    // The remainder keeps the index inside the table: with five tips, a tip_ of 7 shows the one at
    // index 2.
    centred(list, fonts_.Pick(tipSize, false), tipSize, cx, max.y + height * 1.4f, ToImColor(palette::kStone),
            kTips[tip_ % std::size(kTips)]);
}

} // namespace engine
