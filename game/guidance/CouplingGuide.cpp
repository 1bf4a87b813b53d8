/*
 * Helps the driver reverse onto a trailer and then steer it backwards. Each late update takes the
 * selected truck and the current trailer from the transport controller, times the coupled banner,
 * then runs two aids. The guide measures gap, angle and sideways offset between hitch and coupling
 * point and feeds the line, the readout and the beeper. The path aid draws where the trailer's
 * axle would go if the truck kept backing with its present steering.
 */
#include "game/guidance/CouplingGuide.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/state/Game_Manager.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr glm::vec4 kGuideColour{1.0f, 0.62f, 0.12f, 1.0f};
constexpr glm::vec4 kAlignedColour{0.3f, 0.9f, 0.4f, 1.0f};
constexpr glm::vec4 kPathColour{1.0f, 0.85f, 0.2f, 0.9f};
constexpr float kAlignedDegrees = 8.0f;
constexpr float kAlignedSideways = 0.6f; // metres the coupling point may sit beside the hitch's line

// Horizontal direction of a vector; one that is almost vertical or zero gives +Z, as normalizing
// it would divide by nearly zero.
glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : glm::vec3(0, 0, 1);
}

// Heading in radians, 0 along +Z and a quarter turn along +X, the inverse of the atan2(x, z) in
// PredictTrailerPath.
glm::vec3 along(float heading) { return {std::sin(heading), 0.0f, std::cos(heading)}; }

float degreesBetween(glm::vec3 a, glm::vec3 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(flat(a), flat(b)), -1.0f, 1.0f)));
}

// The middle of the wheels that steer (front) or do not (rear), along the vehicle.
template <class Wheels>
float axleZ(const Wheels& wheels, bool steering) {
    // Averages the matching wheels: rear wheels at -1.5 and -2.5 give -2.0. With no match the
    // result is 0, the vehicle's origin.
    float sum = 0.0f;
    int n = 0;
    for (const auto& w : wheels)
        if (w.steer == steering) {
            sum += w.position.z;
            ++n;
        }
    return n ? sum / float(n) : 0.0f;
}

engine::SceneObject* activeChild(engine::SceneObject* object, const char* name) {
    engine::SceneObject* child = object ? object->FindChild(name) : nullptr;
    // An inactive child counts as absent, so hiding a connector or coupling point also turns the
    // guide off.
    return child && child->activeInHierarchy() ? child : nullptr;
}

void place(engine::LineRenderer* line, const std::vector<glm::vec3>& points, glm::vec4 colour) {
    if (!line) return;
    line->SetPositions(points);
    line->startColor = line->endColor = colour;
    // An empty list is how callers hide a line.
    line->sceneObject().SetActive(!points.empty());
}

} // namespace

float CouplingGuide::BeepInterval(float gapMetres) const {
    if (gapMetres >= beepRange) return 0.0f;
    // Seconds between beeps, from nearly 0.8 at the edge of the range through 0.45 halfway to 0.1
    // at contact. The 0 returned out of range means silence to beep().
    return 0.1f + 0.7f * std::max(gapMetres, 0.0f) / beepRange;
}

std::vector<glm::vec3> CouplingGuide::PredictTrailerPath(const engine::VehicleController& truck,
                                                         const engine::SceneObject& trailer,
                                                         float steerDegrees, float metres) {
    const engine::Trailer* towed = trailer.GetComponent<engine::Trailer>();
    if (!towed) return {};
    const float rear = axleZ(truck.tuning.wheels, false);
    // The floor of 0.5 m keeps the division below finite when the wheels give no usable wheelbase.
    const float wheelbase = std::max(axleZ(truck.tuning.wheels, true) - rear, 0.5f);
    // Signed along the truck: a hitch at -3 with the rear axle at -2 gives -1, one metre behind
    // the axle.
    const float hitchBehindAxle = truck.tuning.hitch.z - rear;
    const engine::Transform& t = truck.transform();
    float heading = std::atan2(flat(t.forward()).x, flat(t.forward()).z);
    glm::vec3 axle = t.TransformPoint({0, 0, rear});
    glm::vec3 trailerAxle = trailer.transform().TransformPoint({0, 0, axleZ(towed->tuning.wheels, false)});
    const float ground = t.position().y + 0.12f;
    // Horizontal distance from hitch to trailer axle, held fixed through the prediction as the
    // trailer is rigid.
    const float tongue = glm::length(glm::vec2(trailerAxle.x - axle.x, trailerAxle.z - axle.z) -
                                     glm::vec2(along(heading).x, along(heading).z) * hitchBehindAxle);
    std::vector<glm::vec3> points{{trailerAxle.x, ground, trailerAxle.z}};
    // Heading change per metre rolled: 20 degrees of steering on a 4 m wheelbase gives 0.364 / 4 =
    // 0.091 rad, about 2.6 degrees per half-metre step.
    const float turn = std::tan(glm::radians(steerDegrees)) / wheelbase;
    constexpr float kStep = 0.5f;
    for (float backed = 0.0f; backed < metres; backed += kStep) {
        // Subtracted because the truck rolls backwards, which turns it the opposite way from
        // driving forward with the same steering.
        heading -= kStep * turn;
        axle -= along(heading) * kStep;
        // The trailer's axle follows its tongue: it moves only along the trailer's own line.
        const glm::vec3 hitch = axle + along(heading) * hitchBehindAxle;
        trailerAxle = hitch - flat(hitch - trailerAxle) * tongue;
        points.push_back({trailerAxle.x, ground, trailerAxle.z});
    }
    return points;
}

void CouplingGuide::OnLateUpdate() {
    NGame_Controller* controller = NGame_Controller::Instance;
    engine::SceneObject* truckObject = controller ? controller->selectedTruck.get() : nullptr;
    auto* truck = truckObject ? truckObject->GetComponent<engine::VehicleController>() : nullptr;
    engine::SceneObject* trailer = controller && controller->NMission_Controller
                                       ? controller->NMission_Controller->tempTrailer.get()
                                       : nullptr;
    const bool coupled = Game_Manager::Instance()->isTrailerAttach;
    // Starts the banner on the frame coupling begins, not on each frame it lasts.
    if (coupled && !wasCoupled_) bannerLeft_ = bannerSeconds;
    wasCoupled_ = coupled;
    // Unscaled time, so the banner runs out on schedule even while a dialog slows the world. This
    // stays above the early return so that it also ends with no truck or trailer.
    bannerLeft_ = std::max(0.0f, bannerLeft_ - world().time().unscaledDeltaTime);
    if (engine::SceneObject* banner = coupledBanner.get();
        banner && banner->activeSelf() != (bannerLeft_ > 0))
        banner->SetActive(bannerLeft_ > 0);
    if (!truck || !trailer) {
        hideGuide();
        place(trailerPath.get(), {}, kPathColour);
        return;
    }
    guide(*truck, *trailer);
    showPath(*truck, *trailer);
}

void CouplingGuide::guide(engine::VehicleController& truck, engine::SceneObject& trailer) {
    engine::SceneObject* hitch = activeChild(&truck.sceneObject(), "Connector");
    engine::SceneObject* pin = activeChild(&trailer, "CouplingPoint");
    const glm::vec3 from = hitch ? hitch->transform().position() : glm::vec3(0.0f);
    const glm::vec3 to = pin ? pin->transform().position() : glm::vec3(0.0f);
    gap_ = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    // The zero positions above are placeholders; this test returns before they can be used for
    // drawing.
    if (!hitch || !pin || gap_ > guideRange) {
        hideGuide();
        return;
    }
    guiding_ = true;
    angle_ = degreesBetween(truck.transform().forward(), trailer.transform().forward());
    // Offset across the truck's own line, in metres; the flattened right vector leaves height out.
    const float sideways = std::abs(glm::dot(to - from, flat(truck.transform().right())));
    // Both limits must hold: 5 degrees and 0.3 m is aligned, 5 degrees and 0.7 m is not.
    aligned_ = angle_ < kAlignedDegrees && sideways < kAlignedSideways;
    const glm::vec4 colour = aligned_ ? kAlignedColour : kGuideColour;
    place(guideLine.get(), {from + glm::vec3(0, 0.2f, 0), to + glm::vec3(0, 0.2f, 0)}, colour);
    if (readoutPanel && !readoutPanel->activeSelf()) readoutPanel->SetActive(true);
    if (readout) {
        char text[48];
        std::snprintf(text, sizeof text, "%.1f m   %d\u00B0", double(gap_), int(std::lround(angle_)));
        readout->text = text;
        readout->color = colour;
    }
    // Beeps sound in reverse gear; otherwise the zero interval silences them and resets the timer.
    beep(truck.currentGear() < 0 ? BeepInterval(gap_) : 0.0f);
}

void CouplingGuide::showPath(engine::VehicleController& truck, engine::SceneObject& trailer) {
    const bool backingUp = Game_Manager::Instance()->isTrailerAttach && truck.currentGear() < 0;
    // 15 m in half-metre steps is 30 steps, so 31 points with the start; when not backing a
    // coupled trailer, the empty list hides the line.
    place(trailerPath.get(),
          backingUp ? PredictTrailerPath(truck, trailer, truck.steerAngle(), 15.0f)
                    : std::vector<glm::vec3>{},
          kPathColour);
}

void CouplingGuide::beep(float interval) {
    sinceBeep_ += world().time().deltaTime;
    if (interval <= 0.0f || !beeper) {
        // Clearing the timer makes the first beep wait a full interval after the guide comes back.
        sinceBeep_ = 0.0f;
        return;
    }
    if (sinceBeep_ < interval) return;
    sinceBeep_ = 0.0f;
    ++beeps_;
    beeper->Play();
}

void CouplingGuide::hideGuide() {
    guiding_ = aligned_ = false;
    place(guideLine.get(), {}, kGuideColour);
    if (readoutPanel && readoutPanel->activeSelf()) readoutPanel->SetActive(false);
    beep(0.0f);
}

namespace {
const auto registered = engine::Reflect<CouplingGuide>("CouplingGuide")
                            .Field("readoutPanel", &CouplingGuide::readoutPanel)
                            .Field("readout", &CouplingGuide::readout)
                            .Field("coupledBanner", &CouplingGuide::coupledBanner)
                            .Field("beeper", &CouplingGuide::beeper)
                            .Field("guideLine", &CouplingGuide::guideLine)
                            .Field("trailerPath", &CouplingGuide::trailerPath)
                            .Field("guideRange", &CouplingGuide::guideRange)
                            .Field("beepRange", &CouplingGuide::beepRange);
} // namespace
