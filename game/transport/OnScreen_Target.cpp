/*
 * Moves a UI indicator to where a camera projects a world target, held inside a margin at the
 * screen's edges. OnActivated turns the screen size into the upper limits that IndicatorAt clamps
 * to, so it has to run before the first OnUpdate. OnUpdate then feeds the projected point through
 * IndicatorAt frame by frame.
 */
#include "game/transport/OnScreen_Target.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

void OnScreen_Target::OnActivated() {
    const glm::vec2 screen = engine::DisplayOf(world()).screenSize();
    // A 1920 by 1080 screen gives limits of 1870 and 1030, so x stays within 50 to 1870.
    screenWidth = screen.x - kMargin;
    screenHeight = screen.y - kMargin;
}

glm::vec3 OnScreen_Target::IndicatorAt(glm::vec3 p) const {
    if (p.z < 0.0f) {
        // Behind the camera the projection comes out mirrored through the screen's centre: turn it
        // back and push it out past the edges, so that the clamp puts it on the edge on the target's side.
        const glm::vec2 centre{(screenWidth + kMargin) * 0.5f, (screenHeight + kMargin) * 0.5f};
        glm::vec2 away = centre - glm::vec2(p);
        // A target straight behind projects onto the centre and leaves no direction to normalise;
        // the bottom edge is chosen instead.
        if (glm::dot(away, away) < 1e-6f) away = {0.0f, -1.0f};
        const glm::vec2 out = centre + glm::normalize(away) * (screenWidth + screenHeight) * 4.0f;
        p = {out, p.z};
    }
    // std::clamp needs its lower bound not above its upper one, which the max ensures on a screen
    // under 100 pixels wide or high.
    return {std::clamp(p.x, kMargin, std::max(kMargin, screenWidth)),
            std::clamp(p.y, kMargin, std::max(kMargin, screenHeight)), p.z};
}

void OnScreen_Target::OnUpdate() {
    if (!target || !cam || !onScreenIndicator) return;
    const glm::vec3 projected = cam->WorldToScreenPoint(target->transform().position());
    onScreenIndicator->transform().setPosition(IndicatorAt(projected));
}

namespace {
const auto registered = engine::Reflect<OnScreen_Target>("OnScreen_Target")
                            .Field("target", &OnScreen_Target::target)
                            .Field("player", &OnScreen_Target::player)
                            .Field("distanceText", &OnScreen_Target::distanceText)
                            .Field("onScreenIndicator", &OnScreen_Target::onScreenIndicator)
                            .Field("cam", &OnScreen_Target::cam)
                            .Field("screenWidth", &OnScreen_Target::screenWidth)
                            .Field("screenHeight", &OnScreen_Target::screenHeight)
                            .Field("rotation", &OnScreen_Target::rotation);
} // namespace
