#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <string>

// The transport mode screen: the four mode buttons (Sports always open, Limo, Dog and Bike once their
// progress key exists), the highlighter that frames the picked button, the four mission lists and the
// day/night panel. The mission lists are the children of subLevelsParent in this fixed order:
// Sports, Limo, Dog, Bike.
class NLevel_Selection : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> subLevelsParent;
    engine::Ref<engine::CanvasGroup> subLevelParentCanvas;
    engine::Ref<engine::SceneObject> limoModeLock;
    engine::Ref<engine::SceneObject> dogModeLock;
    engine::Ref<engine::SceneObject> bikeModeLock;
    engine::Ref<engine::Button> sportModeButton;
    engine::Ref<engine::Button> limoModeButton;
    engine::Ref<engine::Button> dogModeButton;
    engine::Ref<engine::Button> bikeModeButton;
    engine::Ref<engine::Button> ClassicParking;
    engine::Ref<engine::Button> CityParking;
    engine::Ref<engine::SceneObject> nextButton;
    engine::Ref<engine::SceneObject> nextButton_2;
    engine::Ref<engine::RectTransform> highLighter;
    std::string selectedMode = "Sports";
    engine::Ref<engine::SceneObject> LevelsSelectionPanel;
    engine::Ref<engine::SceneObject> environmentPanel;

    static constexpr float kListFadeSeconds = 1.0f;
    static constexpr float kListsDisableDelay = 1.01f;
    static constexpr int kEventSuccessReward = 1000;

    void OnStart() override;

    void SelectMode(std::string name);
    void SelectedModeIndex(int index);
    void SettingHighLighter(int num);
    void UpdateMode();
    void NextToSubLevels();
    void BackToModeSelection();
    void DisableAllChilds();
    void LoadGameplay(int levelNumber);
    void OnRewardedAdCompleted();
    void GetFreeCash();

  private:
    engine::Button* highlighterTarget(int num) const;
};
