#include "engine/ui_draw/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Rect LinearFillRect(const Rect& r, FillMethod method, int origin, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    Rect out = r;
    const glm::vec2 size = r.size();
    if (method == FillMethod::Horizontal) {
        if (origin == FillOrigin::Right)
            out.min.x = r.max.x - size.x * fill;
        else
            out.max.x = r.min.x + size.x * fill;
    } else if (method == FillMethod::Vertical) {
        // Screen y grows downwards: the bottom is max.y.
        if (origin == FillOrigin::Top)
            out.max.y = r.min.y + size.y * fill;
        else
            out.min.y = r.max.y - size.y * fill;
    }
    return out;
}

namespace {
// The point where a ray from the centre at screen angle `a` (0 = right, growing clockwise on screen)
// leaves the rectangle, or meets the ellipse.
glm::vec2 edgePoint(const Rect& r, float a, bool round) {
    const glm::vec2 c = r.center(), half = r.size() * 0.5f;
    const glm::vec2 d{std::cos(a), std::sin(a)};
    if (round) return c + d * half;
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
} // namespace

void RadialFillFan(const Rect& r, int origin, bool clockwise, float fill, bool round,
                   std::vector<glm::vec2>& fan) {
    fan.clear();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    // Origins: bottom, right, top, left; on screen with y down, "bottom" is +90 degrees.
    const float starts[] = {0.5f * kPi, 0.0f, -0.5f * kPi, kPi};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = 2.0f * kPi * fill * (clockwise ? 1.0f : -1.0f);
    fan.push_back(r.center());
    // The edge bends at the corners: put a point exactly on each one passed, so a square fill keeps
    // straight sides.
    const glm::vec2 half = r.size() * 0.5f;
    float corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = std::atan2((i < 2 ? 1.0f : -1.0f) * half.y, (i % 3 == 0 ? 1.0f : -1.0f) * half.x);
    auto cornersBetween = [&](float from, float to) {
        for (float base : corners)
            for (int turn = -2; turn <= 2; ++turn) {
                const float c = base + 2.0f * kPi * float(turn);
                if ((c - from) * (to - c) > 0) fan.push_back(edgePoint(r, c, false));
            }
    };
    const int steps = std::max(2, int(std::ceil(64.0f * fill)));
    fan.push_back(edgePoint(r, start, round));
    for (int i = 1; i <= steps; ++i) {
        const float from = start + sweep * float(i - 1) / float(steps),
                    to = start + sweep * float(i) / float(steps);
        if (!round) cornersBetween(from, to);
        fan.push_back(edgePoint(r, to, round));
    }
}

} // namespace engine
