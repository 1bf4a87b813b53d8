/*
 * Every late update picks one mini-map marker, measures its flat distance and its bearing against
 * the view, and eases the needle towards that bearing. Markers are chosen by kind first and by
 * distance within a kind. With no player or no fitting marker the needle and text are hidden, and
 * the next target is shown without easing. The marker pointer is picked afresh each time, so it is
 * not carried over from one update to the next.
 */
#include "game/guidance/GuidanceArrow.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/ui/text.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace {

// What the player heads for first: a checkpoint on the way, then a trailer to couple, then a bay.
int rankOf(const std::string& icon) {
    if (icon == "dot" || icon == "checkpoint") return 0;
    if (icon == "trailer") return 1;
    if (icon == "bay") return 2;
    return -1; // not a place to go
}

// Degrees from +z towards +x, with height ignored: +z gives 0, +x gives 90.
float headingDegrees(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Brings an angle into -180 up to but not including 180: 190 becomes -170, and 180 becomes -180.
float wrapDegrees(float a) { return a - 360.0f * std::floor((a + 180.0f) / 360.0f); }

} // namespace

std::string GuidanceArrow::DistanceText(float metres) {
    char text[32];
    if (metres < 1000.0f)
        std::snprintf(text, sizeof text, "%d m", int(std::lround(metres)));
    else
        std::snprintf(text, sizeof text, "%.1f km", double(metres) / 1000.0);
    return text;
}

const engine::MiniMapMarker* GuidanceArrow::pickTarget(const engine::Transform& player) const {
    const engine::MiniMapMarker* best = nullptr;
    int bestRank = std::numeric_limits<int>::max();
    float bestDistance = 0.0f;
    for (const engine::MiniMapMarker* marker : engine::MiniMapOf(world()).markers()) {
        const int rank = rankOf(marker->icon);
        // Rank outweighs distance: a checkpoint 500 m off beats a trailer at 10 m. The first
        // fitting marker always beats the starting rank, so the initial zero distance is never
        // compared.
        if (rank < 0 || rank > bestRank) continue;
        const float d = glm::distance(marker->transform().position(), player.position());
        if (rank < bestRank || d < bestDistance) {
            best = marker;
            bestRank = rank;
            bestDistance = d;
        }
    }
    return best;
}

// Straight ahead on screen is where the camera looks; without a camera, where the player heads.
float GuidanceArrow::viewHeading() const {
    if (const engine::SceneObject* camera = world().FindWithTag("MainCamera"))
        return headingDegrees(camera->transform().forward());
    const engine::Transform* player = engine::MiniMapOf(world()).player();
    return player ? headingDegrees(player->forward()) : 0.0f;
}

void GuidanceArrow::show(bool shown) {
    // Switches the needle only when its state differs, so calling this every frame does not
    // activate it again.
    if (engine::SceneObject* n = needle.get(); n && n->activeSelf() != shown) n->SetActive(shown);
    if (distanceText && !shown) distanceText->text.clear();
}

void GuidanceArrow::OnLateUpdate() {
    const engine::Transform* player = engine::MiniMapOf(world()).player();
    target_ = player ? pickTarget(*player) : nullptr;
    if (!target_) {
        show(false);
        // Without this, the next target would start easing from a stale bearing.
        snap_ = true;
        return;
    }
    const glm::vec3 to = target_->transform().position() - player->position();
    distance_ = glm::length(glm::vec2(to.x, to.z));
    const float bearing = wrapDegrees(headingDegrees(to) - viewHeading());
    const float dt = world().time().unscaledDeltaTime;
    // The inner wrap takes the short way round: from 170 to -170 it turns 20 degrees, not -340.
    // The exponential makes the easing independent of frame rate; at sharpness 8, a step of 0.1 s
    // covers about 55% of the remaining turn.
    shownBearing_ = snap_ ? bearing
                          : wrapDegrees(shownBearing_ + wrapDegrees(bearing - shownBearing_) *
                                                            (1.0f - std::exp(-turnSharpness * dt)));
    snap_ = false;
    show(true);
    // Positive turns about z run counter-clockwise, while the bearing grows clockwise, hence the
    // minus sign.
    if (engine::SceneObject* n = needle.get())
        n->transform().setLocalRotation(glm::angleAxis(glm::radians(-shownBearing_), glm::vec3(0, 0, 1)));
    if (distanceText) distanceText->text = DistanceText(distance_);
}

namespace {
const auto registered = engine::Reflect<GuidanceArrow>("GuidanceArrow")
                            .Field("needle", &GuidanceArrow::needle)
                            .Field("distanceText", &GuidanceArrow::distanceText)
                            .Field("turnSharpness", &GuidanceArrow::turnSharpness);
} // namespace
