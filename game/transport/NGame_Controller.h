#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
} // namespace engine

class NMission_Controller;

// The scene controller of "MainScene": activates the mission object of the current mission number,
// runs the mission countdown and its text, holds the vehicle's health and its bar, and carries the
// end of a mission over to the complete dialog and on to the next mission in the same scene.
class NGame_Controller : public engine::Component {
  public:
    // The controller of the loaded "MainScene"; null while there is none.
    static NGame_Controller* Instance;

    std::vector<engine::Ref<engine::SceneObject>> missions;      // indexed by Game_Manager.missionNumber
    engine::Ref<engine::SceneObject> transpotationMissionHolder; // play HUD, hidden during the cinematic
    engine::Ref<engine::SceneObject> missionCompleteDialog;
    engine::Ref<engine::SceneObject> mssionCompleteCinimatic;
    engine::Ref<engine::SceneObject> vehicleCam;
    engine::Ref<engine::SceneObject> heliCam;
    engine::Ref<engine::SceneObject> vehicleControls;
    engine::Ref<engine::SceneObject> heliControls;
    engine::Ref<engine::SceneObject> timeOverDialog;
    engine::Ref<engine::SceneObject> repairDialog;
    engine::Ref<engine::SceneObject> drownedDialog;
    engine::Ref<engine::SceneObject> trafficSpawner; // rides on the player's vehicle so traffic follows it
    engine::Ref<engine::SceneObject> dataHolder;     // parent of the spawned mission objects
    engine::Ref<engine::Text> mission_time_text;
    float vehicleHealth = 1.0f; // 1 full, 0 wrecked
    engine::Ref<engine::AudioSource> beepAudioSource;
    std::vector<engine::AudioClipPtr> maleAudioClips;
    std::vector<engine::AudioClipPtr> femaleAudioClips;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Image> healthBar;
    bool isTimeStart = false;
    int current_time = 0; // whole seconds of scaled time at which the current countdown minute began
    int minutes = 0;
    int seconds = 0;
    std::string minutes_prefix;
    std::string seconds_prefix;
    engine::Ref<engine::SceneObject> selectedTruck;
    engine::Ref<::NMission_Controller> NMission_Controller; // set-up component of the active mission
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<engine::SceneObject> Environment;
    engine::Ref<engine::SceneObject> FillPowerButton;
    engine::Ref<engine::Text> levelNoText;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void ActivateMission();
    void SetTime(int min, int sec);
    void Timer();
    void CalculatePrefix(int temp_seconds);
    void PlayCinimaticEnd();
    void EnableMissionCompleteDialog();
    void NextMission();
    void PlayPedestrainVoices(std::string gender);
    void ResetVehicle();
    void EnableFillPowerMethod();
    void DisableFillPowerMethod();

    // "Chapter No:  <color=red>C</color>  :  Level No <color=green>L</color>" for a transport
    // mission index 0-35, empty for any other.
    static std::string Caption(int missionNumber);
    // The same in the chosen language: its words translated, the tags and numbers kept.
    std::string CaptionInLanguage(int missionNumber);

  private:
    int wholeSecondsNow() const;
    void spawnTruck(::NMission_Controller& mission);
    void startLastSecondsWarning();
    void stopLastSecondsWarning();

    bool warningStarted_ = false; // the last ten seconds' warning of this countdown has begun
};
