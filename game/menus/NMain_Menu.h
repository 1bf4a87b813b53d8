#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/state/MenuChoices.h"

// The menu controller of "garage_scene": keeps the player's money on screen, grants the starting
// money once, leads through the menu panels (transport: mode selection, mission list, day or night;
// parking: set, level list, garage) and pays 1000 for every rewarded ad completed while it is active.
// Its class-wide fields (MenuChoices) outlive the scene and are read by the later scenes.
class NMain_Menu : public engine::Component, public MenuChoices {
  public:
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
