/*
 * Holds the stateless helpers that dialogs call to change scenes, set the time scale, request ads,
 * pay money, log events and drive completion panels. What they act on lives elsewhere: in the
 * world passed in, the Game_Manager and IAdManager instances, and the static MenuChoices. Helpers
 * that depend on something optional, such as an ad manager, a text or a review component, check
 * for it and skip their work when it is absent. A caller therefore needs no checks of its own for
 * these.
 */
#include "game/dialogs/DialogActions.h"

#include "engine/ads/ad_networks.h"
#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/IAdManager.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/services/CloudInitialize.h"
#include "game/state/Game_Manager.h"
#include "game/state/MenuChoices.h"

namespace DialogActions {

void SetTimeScale(engine::World& world, float scale) { world.time().timeScale = scale; }

void LoadThroughLoader(engine::World& world, const std::string& scene) {
    world.LoadScene(scene, engine::LoadPath::loader);
}

void LoadMenu(engine::World& world) { LoadThroughLoader(world, kMenuScene); }

void ReloadActiveScene(engine::World& world) {
    world.LoadScene(world.activeSceneName(), engine::LoadPath::direct);
}

void RestartLevel(engine::World& world) {
    // Dialogs may have slowed the world to 0.001, so normal speed is set before the level starts
    // over.
    SetTimeScale(world, 1.0f);
    // Reset comes before the reload is requested, so the restarted scene does not begin with the
    // old mission state.
    Game_Manager::Instance()->Reset();
    ReloadActiveScene(world);
}

bool InTransportScene(const engine::World& world) {
    const std::string& scene = world.activeSceneName();
    return scene == kTransportScene || scene == kDepotScene;
}

// The bound is strict: a device reporting exactly 1024 does not qualify, while 1025 does.
bool DeviceAffordsInterstitials() { return MenuChoices::PhoneMemorySize > 1024; }

void ShowInterstitialIfAffordable() {
    if (IAdManager::Instance && DeviceAffordsInterstitials()) IAdManager::Instance->ShowPrimaryInterstitial();
}

void ShowInterstitialNoMediationIfAffordable() {
    if (IAdManager::Instance && DeviceAffordsInterstitials())
        IAdManager::Instance->ShowPrimaryInterstitialNoMediation();
}

void ShowInterstitial() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryInterstitial();
}

void ShowRewardedAd() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryRewardedAd();
}

bool RewardedAdAvailable(engine::World& world) {
    const IAdManager* ads = IAdManager::Instance;
    // Without a network the answer is false even if an ad has already been loaded.
    if (!ads || !engine::PlatformOf(world).isNetworkReachable()) return false;
    const PrimaryRewardedAd* primary = ads->primaryRewardedScript.get();
    if (primary && primary->rewardedAd && primary->rewardedAd->IsLoaded()) return true;
    // The second network is asked only when the primary ad is missing or not loaded, and it counts
    // only if the facade has a videoAdScript.
    return ads->videoAdScript &&
           engine::VideoAdNetworkOf(world).IsReady(engine::VideoAdNetwork::kRewardedPlacement);
}

void LogEvent(const std::string& name) {
    try {
        engine::Analytics::LogEvent(name);
    } catch (...) {
        // The analytics service is best effort; a level never stops for it.
    }
}

std::string ParkingEvent(const std::string& prefix, int levelIndex) {
    const bool classic = MenuChoices::MyParkingMode == ParkingMode::classic;
    // The trailing space belongs to the event name: prefix "Level_Start" with index 3 gives
    // "Level_Start_Classic_Parking 3" in classic mode. Any other mode gets the city name.
    return prefix + (classic ? "_Classic_Parking " : "_City_Parking ") + std::to_string(levelIndex);
}

std::string Dollars(int amount) { return std::to_string(amount) + "$"; }

void AddEarning(engine::World& world, int amount) {
    engine::PreferenceStore* prefs = world.prefs();
    if (!prefs) {
        engine::Log::Error("no preference store: " + std::to_string(amount) +
                           " could not be added to Earning");
        return;
    }
    // A read followed by a write, so a negative amount would lower the balance; nothing here
    // clamps it.
    prefs->SetInt("Earning", prefs->GetInt("Earning") + amount);
}

void FadeOwnUi(engine::Component& dialog, float alpha) {
    if (auto* group = dialog.GetComponent<engine::CanvasGroup>())
        engine::FadeTo(engine::TweensOf(dialog.world()), *group, alpha, kOpenSeconds);
}

void ScaleIn(engine::World& world, engine::RectTransform* rect, float scale) {
    // The one factor is used for all three axes, so 1.0 aims at (1, 1, 1) and is reached after
    // 0.25 seconds.
    if (rect) engine::ScaleTo(engine::TweensOf(world), *rect, glm::vec3(scale), kOpenSeconds);
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

engine::Component* InAppReviewOf(engine::SceneObject& object) {
    // Looking the type up at run time spares this code a dependency on the component's header. An
    // unregistered type, or one without a cast function, is treated like an absent component.
    const engine::TypeInfo* type = engine::Registry::Find("InAppReview");
    if (!type || !type->cast) return nullptr;
    // The registered cast serves as the type test: the first component for which it gives a
    // non-null result is returned.
    for (const auto& component : object.components())
        if (type->cast(component.get())) return component.get();
    return nullptr;
}

bool OfferCompletePanel(engine::Text* countdownText, engine::SceneObject* completePanel) {
    // On false neither the countdown nor the panel has been touched, so the caller can go on with
    // its countdown.
    if (!CloudInitialize::IsOn(CloudInitialize::CompleteScreen)) return false;
    if (countdownText) countdownText->sceneObject().SetActive(false);
    SetActive(completePanel, true);
    return true;
}

void ShowNextLevelCountdown(engine::Text* countdownText, int seconds) {
    if (countdownText)
        countdownText->text = "Next Level will load in " + std::to_string(seconds) + " seconds";
}

void AskForReviewOnEvenMission(engine::SceneObject& dialog, int missionNumber) {
    // Missions 0, 2 and 4 pass this test, while 1 and 3 return here.
    if (missionNumber % 2 != 0) return;
    if (engine::Component* review = InAppReviewOf(dialog)) review->setEnabled(true);
}

void StopAskingForReview(engine::SceneObject& dialog) {
    // Only a component that is still enabled is switched off, so calling this when no review was
    // asked for changes nothing.
    if (engine::Component* review = InAppReviewOf(dialog); review && review->enabled())
        review->setEnabled(false);
}

} // namespace DialogActions
