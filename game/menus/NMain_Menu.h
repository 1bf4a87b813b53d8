#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/text_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

// The parking set chosen in the menu.
enum class ParkingMode { city = 0, classic = 1 };

template <>
struct engine::EnumNames<ParkingMode> {
    static constexpr EnumName values[] = {{"city", 0}, {"classic", 1}};
};

// The menu controller of "garage_scene": keeps the player's money on screen, grants the starting
// money once, leads through the menu panels (transport: mode selection, mission list, day or night;
// parking: set, level list, garage) and pays 1000 for every rewarded ad completed while it is active.
// Its class-wide fields outlive the scene and are read by the later scenes.
class NMain_Menu : public engine::Component {
  public:
    static inline float PhoneMemorySize = 0; // megabytes; most interstitials need > 1024
    static inline int ModeNumber = 0;        // next transport mission: 0 day, 1 night
    static inline bool isLoad = false;       // skip the loading overlay once
    static inline ParkingMode MyParkingMode = ParkingMode::city;
    static inline NMain_Menu* Instance = nullptr;

    static constexpr int kFirstRunEarning = 100;
    static constexpr int kRewardedAdEarning = 1000;
    static constexpr float kMemoryForInterstitials = 1024; // megabytes; more than this shows them

    engine::Ref<engine::Text> earningText;
    engine::Ref<engine::Text> earningText_2;
    engine::Ref<engine::SceneObject> parkingOrTransport;
    engine::Ref<engine::SceneObject> parkingModes;
    engine::Ref<engine::SceneObject> CityParkingLevels;
    engine::Ref<engine::SceneObject> ClassicParkingLevels;
    engine::Ref<engine::SceneObject> carSelectionScreen;
    engine::Ref<engine::SceneObject> BackGroundBg;
    engine::Ref<engine::SceneObject> nextBtn1;
    engine::Ref<engine::SceneObject> nextBtn2;
    engine::Ref<engine::CanvasGroup> menuButtons;
    engine::Ref<engine::CanvasGroup> modelSelection;
    bool isActive = false;

    void OnCreated() override;
    void OnActivated() override;
    void OnStart() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    void UpdateEarning();
    void AddEarning(int addition);
    void DetuctEarning(int detuction);
    void CoinsReward();
    void RunFirstTime();
    void ShowRewardAd();
    void ShowAd();
    void RateUS();
    void MoreApps();
    void NextToLevelSelection();
    void BackToMainMenu();
    void ActivateMenuBttons();
    void DisableModeSelection();
    void ParkingOrTransportMethod();
    void ParkingModesMethod();
    void CityParkingLevelsMethod();
    void ClassicParkingLevelsMethod();
    void NextBtn_2();
    void LoadLevelNumber(int levelNumber);
    void DayMode();
    void NightMode();
    void loadBool();
    void BackInterFalse();

  private:
    void changeEarning(int delta);
    void startTransportMission(int modeNumber);
};
