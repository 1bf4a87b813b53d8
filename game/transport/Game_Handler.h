#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
class VehicleCamera;
} // namespace engine

class Mission_Handler;

// The depot's job list: its mission objects in order, indexed by Game_Manager.mission_no. Even jobs
// load cars onto a carrier, odd ones tow a loaded trailer to a drop-off point. It pays into
// "PlayerEarning" and unlocks jobs with "LevelLocked". It does nothing per frame by itself: the scene
// drives its countdown and moves it on.
class Game_Handler : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> missions;
    std::vector<engine::Ref<engine::SceneObject>> spwanPoints; // per mission: where the traffic spawns
    std::vector<engine::AudioClipPtr> maleAudioClips;
    std::vector<engine::AudioClipPtr> femaleAudioClips;
    engine::Ref<engine::AudioSource> audioSource;
    bool is_time_start = true; // not used
    bool pick_current_time = true;
    int current_time = 0;
    int minutes = 0;
    int seconds = 0;
    std::string minutes_prefix;
    std::string seconds_prefix;
    engine::Ref<engine::Text> mission_time_text;
    engine::Ref<engine::AudioSource> beepAudioSource; // not used
    engine::Ref<engine::SceneObject> pauseDialog;
    engine::Ref<::Mission_Handler> Mission_Handler;
    engine::Ref<engine::VehicleCamera> vehicleCam;
    engine::Ref<engine::SceneObject> selectedTruck;
    engine::Ref<engine::SceneObject> trafficSpwaner;
    engine::Ref<engine::SceneObject> missionCompleteDialog;
    engine::Ref<engine::SceneObject> missionFailedDialog;
    engine::Ref<engine::SceneObject> helpDialog; // not used
    engine::Ref<engine::Image> healthBar;        // not used
    float truckHealth = 100;                     // not used
    engine::LayerMask ignoreLayerMask = 0;       // the layers of the route nodes
    engine::Ref<engine::SceneObject> endParkingPoint;
    engine::Ref<engine::SceneObject> carParkingMarker;
    engine::Ref<engine::SceneObject> checkPoint;
    // Where the scene gets the truck of each truck job: the template and, per mission, its spawn point.
    std::string truckPath;
    std::vector<engine::Ref<engine::SceneObject>> truckSpawnPoints;

    void OnCreated() override;

    void GetDataFromActiveMission();
    void SetNextMission();
    void Timer();
    void CalculatePrefix(int temp_seconds);
    void PlayPedestrainVoices(std::string gender);
    void Buttons(std::string name);
    // A fresh truck at the mission's spawn point for a truck job (none for a car-carrier job).
    void SupplyTruck();
    // What is wrong with the mission list, one line per fault naming the mission and the field; "" when
    // every mission can be set up.
    std::string CheckMissions() const;

  private:
    int wholeSecondsNow() const;
    void writeCountdown(int shown);
    void startLastSeconds();
    bool warned_ = false;
};
