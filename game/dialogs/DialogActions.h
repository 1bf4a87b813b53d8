#pragma once

#include <string>

namespace engine {
class CanvasGroup;
class Component;
class RectTransform;
class SceneObject;
class Text;
class World;
} // namespace engine

// What the in-game dialogs do alike: leaving the level, pausing, asking the ad facade for ads when
// the device can afford them, paying money and reporting to analytics.
namespace DialogActions {

inline constexpr const char* kMenuScene = "garage_scene";
inline constexpr const char* kTransportScene = "MainScene";
inline constexpr const char* kDepotScene = "DepotJobs"; // the depot's jobs count as transport
inline constexpr const char* kParkingScene = "ParkingScene";
inline constexpr float kOpenSeconds = 0.25f; // scale-in and fades of the dialogs
inline constexpr float kPauseDelay = 0.26f;  // the world slows once the dialog has scaled in
inline constexpr float kDialogTimeScale = 0.001f;
// "Next Level will load in N seconds" means seconds: each step of the countdown waits one (scaled).
inline constexpr float kCountdownStepSeconds = 1.0f;

void SetTimeScale(engine::World& world, float scale);
// Through the loader and its loading screen.
void LoadThroughLoader(engine::World& world, const std::string& scene);
void LoadMenu(engine::World& world);
// The active scene again, directly, without the loading screen.
void ReloadActiveScene(engine::World& world);
// "Restart": time runs again, the mission state is reset and the scene starts over.
void RestartLevel(engine::World& world);
bool InTransportScene(const engine::World& world);

// Most interstitials are only worth their memory on devices with more than 1024 MB.
bool DeviceAffordsInterstitials();
// Each does nothing when the scene has no ad facade (and, for the first two, on small devices).
void ShowInterstitialIfAffordable();
void ShowInterstitialNoMediationIfAffordable();
void ShowInterstitial();
void ShowRewardedAd();
// Whether a rewarded ad could be shown now: a facade, a network and a loaded ad on either network.
bool RewardedAdAvailable(engine::World& world);

// Analytics events never stop a dialog: a failing service is ignored.
void LogEvent(const std::string& name);
// "Level_..._City_Parking " or "Level_..._Classic_Parking " by the chosen parking set.
std::string ParkingEvent(const std::string& prefix, int levelIndex);

// Money as the dialogs show it: "500$".
std::string Dollars(int amount);
// Adds to the player's money ("Earning"); logs an error when the world has no preference store.
void AddEarning(engine::World& world, int amount);

// The UI fade of a dialog's own object (its canvas group), when it has one.
void FadeOwnUi(engine::Component& dialog, float alpha);
void ScaleIn(engine::World& world, engine::RectTransform* rect, float scale);
void SetActive(engine::SceneObject* object, bool active);

// The in-app review component that shares a completion dialog's object, found by its registered
// name so the dialog works with or without it.
engine::Component* InAppReviewOf(engine::SceneObject& object);
// With the complete screen switched on remotely, a completion dialog hides its countdown and offers
// its buttons instead; returns whether it did.
bool OfferCompletePanel(engine::Text* countdownText, engine::SceneObject* completePanel);
void ShowNextLevelCountdown(engine::Text* countdownText, int seconds);
// A completion dialog asks for a review after every second mission, and stops asking when it closes.
void AskForReviewOnEvenMission(engine::SceneObject& dialog, int missionNumber);
void StopAskingForReview(engine::SceneObject& dialog);

} // namespace DialogActions
