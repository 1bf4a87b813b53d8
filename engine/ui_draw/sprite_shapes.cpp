/*
 * Turns a sprite name into filled and stroked ImGui primitives inside a rectangle. DrawShape picks
 * a branch by name; the simple shapes are drawn there and the longer ones by the helpers above it.
 * Panels, buttons, bars and pedals stretch to the whole rectangle, while the icons are placed
 * through Box::at in its inscribed square and so keep their proportions. No state is kept between
 * calls: the look follows from the arguments, apart from the coin's font.
 */
#include "engine/ui_draw/sprite_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Must match the names tested in DrawShape. A name listed here without a branch there would count
// as known and yet draw as a plain rectangle.
constexpr std::string_view kShapes[] = {
    "panel", "button", "bar",   "circle",     "ring",        "knob",     "lock",      "coin",
    "star",  "check",  "cross", "plus",       "minus",       "pause",    "play",      "home",
    "gear",  "wheel",  "pedal", "arrow_left", "arrow_right", "arrow_up", "arrow_down"};

// Scales red, green and blue but leaves alpha alone, so the darker parts of a see-through shape
// are as see-through as the rest. Factors above 1 stop at full brightness.
ImU32 shade(ImU32 color, float factor) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32(
        {std::min(c.x * factor, 1.0f), std::min(c.y * factor, 1.0f), std::min(c.z * factor, 1.0f), c.w});
}
// Multiplies the alpha the colour already has rather than replacing it.
ImU32 withAlpha(ImU32 color, float alpha) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    c.w *= alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

struct Box {
    ImVec2 min, max;
    ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
    float side() const { return std::min(w(), h()); }
    // In a box from (0, 0) to (200, 100) the square's side is 100, so at(1, 0) is (150, 50): half
    // a side right of the centre, not the box's right edge.
    ImVec2 at(float u, float v) const { // u, v in -1..1 of the inscribed square
        const ImVec2 c = centre();
        return {c.x + u * side() * 0.5f, c.y + v * side() * 0.5f};
    }
};

void button(ImDrawList& l, const Box& b, ImU32 c, float scale, bool pressed) {
    const float lip = std::clamp(5.0f * scale, 2.0f, 8.0f);
    const float radius = std::min(b.h() * 0.3f, 18.0f * scale);
    const ImVec2 top{b.min.x, b.min.y + (pressed ? lip : 0.0f)};
    // The darker lip is the face's shape moved down by `lip`. Under an opaque face only its bottom band
    // shows, so only that band is drawn where the face's top corners cannot be reached (fewer blended
    // pixels, the same look); a see-through face shows all of it.
    const float lipTop = b.max.y - lip - radius;
    const bool opaque = (c >> IM_COL32_A_SHIFT & 0xFFu) == 0xFFu;
    // The band has square top corners, so it must start below the face's rounded top corners, even
    // when pressing has lowered them by the lip. At scale 1 a 60-pixel button has lip 5 and radius
    // 18: the band starts at 37, past 23, and is enough. At 20 pixels the radius is 6 and 9 falls
    // short of 11, so the full shape is drawn.
    if (opaque && lipTop >= b.min.y + lip + radius)
        l.AddRectFilled({b.min.x, lipTop}, b.max, shade(c, 0.62f), radius, ImDrawFlags_RoundCornersBottom);
    else
        l.AddRectFilled({b.min.x, b.min.y + lip}, b.max, shade(c, 0.62f), radius);
    // The face is the button's height less the lip in both states. Pressing moves it down by the
    // lip, where it covers the darker shape's lower edge.
    l.AddRectFilled(top, {b.max.x, b.max.y - (pressed ? 0.0f : lip)}, c, radius);
    // A soft highlight along the top half.
    l.AddRectFilled({top.x + radius * 0.5f, top.y + 2.0f},
                    {b.max.x - radius * 0.5f, top.y + (b.h() - lip) * 0.42f},
                    withAlpha(IM_COL32_WHITE, 0.16f * ImGui::ColorConvertU32ToFloat4(c).w), radius * 0.8f);
}

void lock(ImDrawList& l, const Box& b, ImU32 c) {
    const float s = b.side();
    const ImVec2 body0 = b.at(-0.62f, -0.05f), body1 = b.at(0.62f, 0.9f);
    // The shackle is a whole ring; the body drawn after it hides the lower part.
    l.AddCircle(b.at(0, -0.32f), s * 0.3f, c, 24, s * 0.11f);
    l.AddRectFilled(body0, body1, c, s * 0.1f);
    l.AddCircleFilled(b.at(0, 0.36f), s * 0.09f, shade(c, 0.35f));
    l.AddRectFilled(b.at(-0.035f, 0.38f), b.at(0.035f, 0.66f), shade(c, 0.35f));
}

void coin(ImDrawList& l, const Box& b, ImU32 c) {
    const float r = b.side() * 0.5f;
    l.AddCircleFilled(b.centre(), r, shade(c, 0.75f), 32);
    l.AddCircleFilled(b.centre(), r * 0.8f, c, 32);
    // Takes ImGui's current font, so a coin needs an ImGui context with a font. The sign is
    // measured first because AddText places text by its top-left corner.
    const ImFont* font = ImGui::GetFont();
    const float size = r * 1.2f;
    const ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, "$");
    l.AddText(font, size, {b.centre().x - text.x * 0.5f, b.centre().y - text.y * 0.5f}, shade(c, 0.55f), "$");
}

void star(ImDrawList& l, const Box& b, ImU32 c) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at the top since -90 degrees is up with y down.
        // Even points lie at radius 1 and odd ones at 0.42. The lower tips reach down just 0.81 of
        // the radius, and the shift of 0.06 evens out the space above and below.
        const float a = -kPi * 0.5f + kPi * float(i) / 5.0f, r = i % 2 ? 0.42f : 1.0f;
        points[i] = b.at(r * std::cos(a), r * std::sin(a) + 0.06f);
    }
    // A star is not convex: a fan of triangles from its centre.
    const ImVec2 centre = b.at(0, 0.06f);
    for (int i = 0; i < 10; ++i)
        l.AddTriangleFilled(centre, points[i], points[(i + 1) % 10], c);
}

// Expects a unit direction. The vector (px, py) is (dx, dy) turned a quarter: for (1, 0) the tip
// is at (0.7, 0) and the base corners at (-0.5, 0.7) and (-0.5, -0.7).
void arrow(ImDrawList& l, const Box& b, ImU32 c, float dx, float dy) {
    // A chevron-like triangle pointing along (dx, dy).
    const float px = -dy, py = dx;
    l.AddTriangleFilled(b.at(dx * 0.7f, dy * 0.7f), b.at(-dx * 0.5f + px * 0.7f, -dy * 0.5f + py * 0.7f),
                        b.at(-dx * 0.5f - px * 0.7f, -dy * 0.5f - py * 0.7f), c);
}

void gear(ImDrawList& l, const Box& b, ImU32 c) {
    const float s = b.side();
    for (int i = 0; i < 8; ++i) {
        // Each tooth is a quad along the direction (ca, sa), 0.16 to either side of it, from 0.55
        // to 0.95 of the half side. The ring drawn below spans 0.44 to 0.76, so the teeth are
        // rooted inside its band and leave the hole open.
        const float a = kPi * float(i) / 4.0f, ca = std::cos(a), sa = std::sin(a);
        const float w = 0.16f;
        const ImVec2 p[4] = {
            b.at(ca * 0.55f - sa * w, sa * 0.55f + ca * w), b.at(ca * 0.95f - sa * w, sa * 0.95f + ca * w),
            b.at(ca * 0.95f + sa * w, sa * 0.95f - ca * w), b.at(ca * 0.55f + sa * w, sa * 0.55f - ca * w)};
        l.AddConvexPolyFilled(p, 4, c);
    }
    l.AddCircle(b.centre(), s * 0.3f, c, 24, s * 0.16f);
}

void wheel(ImDrawList& l, const Box& b, ImU32 c) {
    const float s = b.side();
    l.AddCircle(b.centre(), s * 0.42f, c, 40, s * 0.1f);
    l.AddCircleFilled(b.centre(), s * 0.1f, c, 16);
    // One spoke points straight down and the others sit about 120 degrees to either side. They end
    // at 0.8, inside the rim's band of 0.74 to 0.94.
    for (float a : {kPi * 0.5f, kPi * 0.5f + 2.1f, kPi * 0.5f - 2.1f})
        l.AddLine(b.centre(), b.at(std::cos(a) * 0.8f, std::sin(a) * 0.8f), c, s * 0.08f);
}

} // namespace

bool IsKnownShape(std::string_view name) {
    return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
}

void DrawShape(ImDrawList& l, std::string_view name, ImVec2 min, ImVec2 max, ImU32 c, float scale,
               bool pressed) {
    const Box b{min, max};
    const float s = b.side(), line = std::max(2.0f, s * 0.14f);
    if (name == "panel") {
        const float radius = std::min(16.0f * scale, s * 0.5f);
        l.AddRectFilled(min, max, c, radius);
        l.AddRect(min, max, withAlpha(IM_COL32_WHITE, 0.12f * ImGui::ColorConvertU32ToFloat4(c).w), radius, 0,
                  std::max(1.0f, 1.5f * scale));
    } else if (name == "button") {
        button(l, b, c, scale, pressed);
    } else if (name == "bar") {
        l.AddRectFilled(min, max, c, b.h() * 0.5f);
    } else if (name == "circle") {
        l.AddCircleFilled(b.centre(), s * 0.5f, c, 48);
    } else if (name == "ring") {
        // The stroke is centred on its radius: 0.43 plus half of 0.14 is 0.5, so the outer edge
        // just touches the box.
        l.AddCircle(b.centre(), s * 0.43f, c, 48, s * 0.14f);
    } else if (name == "knob") {
        l.AddCircleFilled(b.centre(), s * 0.5f, shade(c, 0.7f), 40);
        // Raising the smaller face leaves the dark disc showing unevenly: for a side of 100, 2
        // pixels above and 10 below, which reads as depth.
        l.AddCircleFilled({b.centre().x, b.centre().y - s * 0.04f}, s * 0.44f, c, 40);
    } else if (name == "lock") {
        lock(l, b, c);
    } else if (name == "coin") {
        coin(l, b, c);
    } else if (name == "star") {
        star(l, b, c);
    } else if (name == "check") {
        const ImVec2 p[3] = {b.at(-0.7f, 0.0f), b.at(-0.2f, 0.55f), b.at(0.75f, -0.6f)};
        l.AddPolyline(p, 3, c, 0, line);
    } else if (name == "cross") {
        l.AddLine(b.at(-0.6f, -0.6f), b.at(0.6f, 0.6f), c, line);
        l.AddLine(b.at(0.6f, -0.6f), b.at(-0.6f, 0.6f), c, line);
    } else if (name == "plus" || name == "minus") {
        l.AddRectFilled(b.at(-0.7f, -0.1f), b.at(0.7f, 0.1f), c, s * 0.05f);
        if (name == "plus") l.AddRectFilled(b.at(-0.1f, -0.7f), b.at(0.1f, 0.7f), c, s * 0.05f);
    } else if (name == "pause") {
        l.AddRectFilled(b.at(-0.5f, -0.6f), b.at(-0.15f, 0.6f), c, s * 0.04f);
        l.AddRectFilled(b.at(0.15f, -0.6f), b.at(0.5f, 0.6f), c, s * 0.04f);
    } else if (name == "play") {
        l.AddTriangleFilled(b.at(-0.45f, -0.6f), b.at(0.6f, 0.0f), b.at(-0.45f, 0.6f), c);
    } else if (name == "home") {
        l.AddTriangleFilled(b.at(0.0f, -0.75f), b.at(0.75f, -0.05f), b.at(-0.75f, -0.05f), c);
        // The walls start a little above the roof's base, so no gap opens between the two.
        l.AddRectFilled(b.at(-0.5f, -0.1f), b.at(0.5f, 0.7f), c);
    } else if (name == "gear") {
        gear(l, b, c);
    } else if (name == "wheel") {
        wheel(l, b, c);
    } else if (name == "pedal") {
        l.AddRectFilled(min, max, c, s * 0.15f);
        for (int i = 1; i < 4; ++i) {
            const float y = min.y + b.h() * float(i) / 4.0f;
            l.AddLine({min.x + b.w() * 0.2f, y}, {max.x - b.w() * 0.2f, y}, shade(c, 0.6f),
                      std::max(2.0f, s * 0.06f));
        }
    } else if (name == "arrow_left") {
        arrow(l, b, c, -1, 0);
    } else if (name == "arrow_right") {
        arrow(l, b, c, 1, 0);
    } else if (name == "arrow_up") {
        arrow(l, b, c, 0, -1);
    } else if (name == "arrow_down") {
        arrow(l, b, c, 0, 1);
    } else {
        l.AddRectFilled(min, max, c);
    }
}

} // namespace engine
