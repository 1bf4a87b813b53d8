/*
 * Plays a two-part tutorial with tweens: the truck moves to the pick point, then a timed call
 * hangs the trailer on it and sends both to the drop point, while OnUpdate turns the tyres. The
 * first opening is started by OnStart, later ones by OnActivated through Reset, and played_ tells
 * them apart. Reset must undo the parenting, positions, rotation and scales before PlayTutorial
 * runs, because PlayTutorial records the starting pose afresh. Closing the panel stops the tweens
 * and the pending second part.
 */
#include "game/dialogs/HowTo_Play.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace {

const auto registered = engine::Reflect<HowTo_Play>("HowTo_Play")
                            .Field("trailer", &HowTo_Play::trailer)
                            .Field("truck", &HowTo_Play::truck)
                            .Field("pickPoint", &HowTo_Play::pickPoint)
                            .Field("dropPoint", &HowTo_Play::dropPoint)
                            .Field("info", &HowTo_Play::info)
                            .Field("race", &HowTo_Play::race)
                            .Field("brake", &HowTo_Play::brake)
                            .Field("steering", &HowTo_Play::steering)
                            .Field("trailerPickPoint", &HowTo_Play::trailerPickPoint)
                            .Field("trailerDropPoint", &HowTo_Play::trailerDropPoint)
                            .Field("tyres", &HowTo_Play::tyres)
                            .Field("infoText", &HowTo_Play::infoText)
                            .Field("isFirstPart", &HowTo_Play::isFirstPart)
                            .Field("isSecondPart", &HowTo_Play::isSecondPart)
                            .Field("defaultTruckPosition", &HowTo_Play::defaultTruckPosition)
                            .Field("defaultTrailerPosition", &HowTo_Play::defaultTrailerPosition)
                            .Op("PlayTutorial", &HowTo_Play::PlayTutorial)
                            .Op("RunSecondPart", &HowTo_Play::RunSecondPart)
                            .Op("SetScale", &HowTo_Play::SetScale)
                            .Op("Reset", &HowTo_Play::Reset)
                            .Op("GotIt", &HowTo_Play::GotIt);

constexpr glm::vec4 kRed{0.89f, 0.30f, 0.27f, 1.0f};
constexpr glm::vec4 kGreen{0.24f, 0.74f, 0.42f, 1.0f};

// Swings the picture between its current scale and the given one until stopAnimations kills the
// tween; a missing picture is skipped.
void pulse(engine::Tweens& tweens, const engine::Ref<engine::RectTransform>& rect, float scale,
           float seconds) {
    if (rect) engine::ScaleTo(tweens, *rect, glm::vec3(scale), seconds).SetLoopsPingPong();
}

void setActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) rect->sceneObject().SetActive(active);
}

void setInfo(const engine::Ref<engine::Text>& text, glm::vec4 colour, const char* line) {
    if (!text) return;
    text->color = colour;
    text->text = line;
}

} // namespace

// The panel's start runs once; every later opening replays from the start.
void HowTo_Play::OnActivated() {
    // On the first opening played_ is still false and OnStart does the playing; without the test
    // the tutorial would start twice.
    if (played_) Reset();
}

void HowTo_Play::OnDeactivated() {
    if (!sceneObject().isDestroyed()) stopAnimations();
}

void HowTo_Play::PlayTutorial() {
    played_ = true;
    if (!truck || !trailer) return;
    // Taken before any tween moves the pieces; Reset returns to these values.
    defaultTruckPosition = truck->transform().localPosition();
    defaultTrailerPosition = trailer->transform().localPosition();
    if (steering) steeringRotation_ = steering->transform().localRotation();

    engine::Tweens& tweens = engine::TweensOf(world());
    engine::LocalMoveTo(tweens, truck->transform(), trailerPickPoint, kFirstPartSeconds);
    pulse(tweens, pickPoint, 1.3f, 0.3f);
    pulse(tweens, info, 1.3f, 0.5f);
    pulse(tweens, race, 1.1f, 0.7f);
    pulse(tweens, brake, 1.1f, 0.85f);
    if (steering) engine::LocalRotateTo(tweens, steering->transform(), {0, 0, 75}, 1.0f).SetLoopsPingPong();
    // Due at 4.1 s, just after the 4 s drive has ended, so the two moves of the truck don't
    // overlap.
    Invoke("RunSecondPart", kSecondPartDelay);
}

void HowTo_Play::RunSecondPart() {
    setActive(pickPoint, false);
    setActive(dropPoint, true);
    setInfo(infoText, kGreen, "Drop it at Green Point");
    isFirstPart = false;
    isSecondPart = true;
    if (!truck) return;
    engine::Tweens& tweens = engine::TweensOf(world());
    engine::LocalMoveTo(tweens, truck->transform(), trailerDropPoint, kSecondPartSeconds);
    pulse(tweens, dropPoint, 1.3f, 0.3f);
    // As a child of the truck the trailer follows its tween and needs none of its own.
    if (trailer) trailer->sceneObject().SetParent(&truck->sceneObject(), true);
}

void HowTo_Play::OnUpdate() {
    // At 90 degrees a second, a frame of 0.02 s turns a tyre by 1.8 degrees.
    const float degrees = kTyreDegreesPerSecond * world().time().deltaTime;
    // The parked trailer's tyres, 2 and 3, stand still until it is towed; the axis flips with the
    // direction of travel.
    if (isFirstPart)
        turnTyres(2, {0, 0, 1}, degrees);
    else if (isSecondPart)
        turnTyres(4, {0, 0, -1}, degrees);
}

void HowTo_Play::turnTyres(std::size_t count, glm::vec3 axis, float degrees) {
    // A list shorter than count is allowed, as are empty entries.
    for (std::size_t i = 0; i < count && i < tyres.size(); ++i)
        if (tyres[i]) tyres[i]->transform().Rotate(axis, degrees);
}

void HowTo_Play::SetScale() {
    // A killed pulse leaves its picture at whatever size it had reached, say 1.17, and the next
    // pulse would start from there.
    for (auto* rect : {pickPoint.get(), info.get(), race.get(), brake.get()})
        if (rect) rect->transform().setLocalScale(glm::vec3(1.0f));
}

// Only the panel's own pictures stop: the menu's fades, and the panel's own fade in, carry on.
void HowTo_Play::stopAnimations() {
    engine::Tweens& tweens = engine::TweensOf(world());
    for (auto* rect : {trailer.get(), truck.get(), pickPoint.get(), dropPoint.get(), info.get(), race.get(),
                       brake.get(), steering.get()})
        if (rect) engine::KillTweensOf(tweens, rect->sceneObject());
    // A panel closed after 2 s still has this call due at 4.1 s.
    CancelInvoke("RunSecondPart");
}

void HowTo_Play::Reset() {
    stopAnimations();
    SetScale();
    // Back under the panel first: the saved position is local to the panel and would mean another
    // place under the truck.
    if (trailer) trailer->sceneObject().SetParent(&sceneObject(), true);
    if (truck) truck->transform().setLocalPosition(defaultTruckPosition);
    if (trailer) trailer->transform().setLocalPosition(defaultTrailerPosition);
    if (steering) steering->transform().setLocalRotation(steeringRotation_);
    setActive(pickPoint, true);
    setActive(dropPoint, false);
    setInfo(infoText, kRed, "Pick the trailer from Red Point");
    isFirstPart = false;
    isSecondPart = false;
    PlayTutorial();
}

void HowTo_Play::GotIt() { sceneObject().SetActive(false); }
