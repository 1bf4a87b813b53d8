/*
 * Draws the round mini-map in layers: a shadow, a camera's picture or a plain disc with rings, the
 * marker icons, the player's arrow and last the rim over their edges. Draw works out a square in
 * the window's corner and hands it to DrawIn, which does the drawing for whatever rectangle it is
 * given. Nothing is drawn unless the world has a visible map with a centre.
 */
#include "engine/ui_draw/minimap_hud.h"

#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/render_scene.h"
#include "engine/ui_draw/ui_renderer.h"

#include <cmath>

namespace engine {
namespace {

// Screen y points down, so a positive angle turns clockwise: {0, -1}, straight up, becomes {1, 0},
// pointing right, at 90 degrees. Heading 0 is therefore up the screen for the icons.
ImVec2 rotated(ImVec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The notch makes the outline concave, which a convex fill cannot draw, so two triangles sharing
// the edge from tip to notch cover it.
void arrow(ImDrawList& list, ImVec2 at, float size, float headingRadians, ImU32 color) {
    const ImVec2 tip = rotated({0, -size}, headingRadians),
                 left = rotated({-size * 0.7f, size * 0.7f}, headingRadians),
                 notch = rotated({0, size * 0.35f}, headingRadians),
                 right = rotated({size * 0.7f, size * 0.7f}, headingRadians);
    auto p = [&](ImVec2 v) { return ImVec2{at.x + v.x, at.y + v.y}; };
    list.AddTriangleFilled(p(tip), p(left), p(notch), color);
    list.AddTriangleFilled(p(tip), p(notch), p(right), color);
}

// A hull seen from above, bow first.
void hull(ImDrawList& list, ImVec2 at, float size, float headingRadians, ImU32 color) {
    ImVec2 points[] = {{0, -1.6f}, {0.6f, -0.8f}, {0.6f, 1.2f}, {-0.6f, 1.2f}, {-0.6f, -0.8f}};
    for (ImVec2& p : points) {
        const ImVec2 v = rotated({p.x * size, p.y * size}, headingRadians);
        p = {at.x + v.x, at.y + v.y};
    }
    list.AddConvexPolyFilled(points, 5, color);
}

void blipIcon(ImDrawList& list, const std::string& icon, ImVec2 at, float size, float heading, ImU32 color) {
    if (icon == "player" || icon == "arrow")
        arrow(list, at, size, heading, color);
    else if (icon == "ship")
        hull(list, at, size * 2.0f, heading, color);
    else if (icon == "bay")
        list.AddRect({at.x - size, at.y - size}, {at.x + size, at.y + size}, color, 2.0f, 0, 2.5f);
    else if (icon == "trailer")
        list.AddRectFilled({at.x - size * 0.6f, at.y - size}, {at.x + size * 0.6f, at.y + size}, color, 2.0f);
    else
        list.AddCircleFilled(at, size * 0.8f, color, 16);
}

} // namespace

// In a 1280x720 window s is 1 and the square runs from (1045, 25) to (1255, 235), 25 pixels from
// both edges.
bool MinimapHud::Draw(World& world, ImDrawList& list, glm::vec2 screen) const {
    const float s = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    const glm::vec2 centre{screen.x - 130.0f * s, 130.0f * s};
    return DrawIn(world, list, centre - 105.0f * s, centre + 105.0f * s);
}

bool MinimapHud::DrawIn(World& world, ImDrawList& list, glm::vec2 min, glm::vec2 max) const {
    MiniMapSystem* map = world.system<MiniMapSystem>();
    if (!map || !map->visible || !map->centre()) return false;
    const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    // Line widths, icons and margins are given for a radius of 105 pixels; s carries them to other
    // sizes.
    const float s = radius / 105.0f;
    const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};

    list.AddCircleFilled({centre.x + 3 * s, centre.y + 4 * s}, radius + 6 * s, ToImColor({0, 0, 0, 0.3f}),
                         64);
    ImTextureID picture = nullptr;
    // When several cameras match, the last one decides, and a null texture from it brings back the
    // plain disc.
    for (Camera* camera : RenderSceneOf(world).cameras())
        if (camera->targetTexture && camera->sceneObject().CompareTag("MiniMapCamera") && cameraTexture)
            picture = cameraTexture(camera->targetTexture->id());
    if (picture) {
        // The camera's picture is upside down in GL's terms: flip v.
        list.AddImageRounded(picture, {centre.x - radius, centre.y - radius},
                             {centre.x + radius, centre.y + radius}, {0, 1}, {1, 0}, IM_COL32_WHITE, radius);
    } else {
        list.AddCircleFilled(centre, radius, ToImColor({0.16f, 0.22f, 0.20f, 0.92f}), 64);
        for (float ring : {0.33f, 0.66f})
            list.AddCircle(centre, radius * ring, ToImColor({1, 1, 1, 0.12f}), 48, 1.5f * s);
    }

    // The floor of 1 keeps a zero range from dividing by zero. With radius 105 and range 50 a
    // metre is 2.1 pixels, so an offset of (10, 20) lands 21 pixels right and 42 up.
    const float scale = radius / std::max(map->range, 1.0f);
    // Map metres to the screen, kept a little inside the rim.
    auto onScreen = [&](glm::vec2 offset) {
        ImVec2 at{centre.x + offset.x * scale, centre.y - offset.y * scale};
        // Pinning keeps the direction and shortens the distance: with radius 105, a marker 200
        // pixels out is drawn 97 pixels from the centre.
        const float dx = at.x - centre.x, dy = at.y - centre.y, d = std::sqrt(dx * dx + dy * dy);
        if (d > radius - 8 * s && d > 0)
            at = {centre.x + dx / d * (radius - 8 * s), centre.y + dy / d * (radius - 8 * s)};
        return at;
    };
    for (const MiniMapBlip& blip : map->Blips()) {
        if (!blip.marker) continue;
        blipIcon(list, blip.marker->icon, onScreen(blip.offset), 7.0f * s, glm::radians(blip.heading),
                 ToImColor(blip.marker->color));
    }
    if (const auto player = map->PlayerBlip())
        arrow(list, onScreen(player->offset), 11.0f * s, glm::radians(player->heading),
              ToImColor(palette::kWhite));
    list.AddCircle(centre, radius, ToImColor(palette::kOffWhite), 64, 4.0f * s);
    return true;
}

} // namespace engine
