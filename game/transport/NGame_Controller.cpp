/*
 * Carries a transport mission from activation to the next one. ActivateMission switches on the
 * object picked by Game_Manager's missionNumber; that object's set-up runs inside the call and a
 * moment later starts the countdown through SetTime, which OnUpdate then drives with Timer.
 * PlayCinimaticEnd swaps the play HUD for the cinematic and schedules the complete dialog, and
 * NextMission restores the views and activates again. Mission components reach this controller
 * through the static Instance.
 */
#include "game/transport/NGame_Controller.h"

#include "engine/analytics/analytics.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/IAdManager.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/state/ModalDialogs.h"
#include "game/transport/NMission_Controller.h"
#include "game/transport/PlayerVehicle.h"

#include <cmath>
#include <random>

NGame_Controller* NGame_Controller::Instance = nullptr;

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kTruckResource = "AmericanTrucks/AmericanTruck";

// Scene references may be left unset; an empty one is skipped, so callers need no check of their
// own.
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Seeded once on first use and then shared, so successive picks continue one random sequence.
std::mt19937& voiceDice() {
    static std::mt19937 dice{std::random_device{}()};
    return dice;
}

} // namespace

void NGame_Controller::OnCreated() {
    Instance = this;
    world().time().targetFrameRate = engine::Time::kGameFrameRate;
}

void NGame_Controller::OnDestroyed() {
    // Another controller may have taken over Instance by now; the test keeps its pointer from
    // being cleared.
    if (Instance == this) Instance = nullptr;
}

void NGame_Controller::OnStart() {
    setActive(Environment, true);
    ActivateMission();
    try {
        if (IAdManager::Instance) IAdManager::Instance->HideCenterTopBanner();
        engine::Analytics::LogEvent("Level_Start_Transport " +
                                    std::to_string(Game_Manager::Instance()->missionNumber));
    } catch (...) {
        // Ads and analytics never stop a mission from starting.
    }
}

void NGame_Controller::OnUpdate() {
    if (isTimeStart) Timer();
}

void NGame_Controller::ActivateMission() {
    Game_Manager& game = *Game_Manager::Instance();
    const int number = game.missionNumber;
    // A number outside the list or an empty slot is logged, and the controller keeps its previous
    // mission component.
    if (number < 0 || std::size_t(number) >= missions.size() || !missions[std::size_t(number)]) {
        engine::Log::Error("NGame_Controller: there is no mission object for mission number " +
                           std::to_string(number) + " (" + std::to_string(missions.size()) + " missions)");
        return;
    }
    engine::SceneObject& mission = *missions[std::size_t(number)];
    mission.SetActive(true); // runs the mission's set-up at once
    // The field changes only after the set-up has run, so during that set-up it still refers to
    // the previous mission, or to none on the first one.
    NMission_Controller = mission.GetComponent<::NMission_Controller>();
    if (!NMission_Controller) {
        engine::Log::Error("NGame_Controller: mission object " + mission.name() +
                           " has no NMission_Controller");
        return;
    }
    game.missionType = NMission_Controller->currentMissionType;
    if (game.missionType == "TruckTransport") spawnTruck(*NMission_Controller);
    if (levelNoText && number < MissionNumbering::kTransportMissions)
        levelNoText->text = CaptionInLanguage(number);
}

// Puts the chosen truck on the mission's first car spawn position. vehicle_number counts from 0
// and the templates from 1, so vehicle 2 loads "AmericanTrucks/AmericanTruck3".
void NGame_Controller::spawnTruck(::NMission_Controller& mission) {
    if (mission.carSpawnPositions.empty() || !mission.carSpawnPositions.front()) {
        engine::Log::Error("NGame_Controller: mission " + mission.name() +
                           " has no car spawn position for its truck");
        return;
    }
    const engine::Transform& place = mission.carSpawnPositions.front()->transform();
    const std::string path = kTruckResource + std::to_string(Game_Manager::Instance()->vehicle_number + 1);
    engine::SceneObject* truck = world().Instantiate(path, place.position(), place.rotation());
    if (!truck) return; // the catalog has logged the unknown path
    selectedTruck = truck;
    transport::CarryTrafficSpawner(*this, *truck);
}

std::string NGame_Controller::Caption(int missionNumber) {
    if (missionNumber < 0 || missionNumber >= MissionNumbering::kTransportMissions) return {};
    return "Chapter No:  <color=red>" + std::to_string(MissionNumbering::ChapterShown(missionNumber)) +
           "</color>  :  Level No <color=green>" +
           std::to_string(MissionNumbering::LevelShown(missionNumber)) + "</color>";
}

std::string NGame_Controller::CaptionInLanguage(int missionNumber) {
    std::string caption = Caption(missionNumber);
    engine::Localization& language = engine::LocalizationOf(world());
    // These phrases must match the literals in Caption letter for letter; one that is not found
    // stays untranslated. Each is searched for in the caption as it stands then, so a longer
    // translation of the first does not upset the position of the second.
    for (const char* words : {"Chapter No:", "Level No"})
        if (const auto at = caption.find(words); at != std::string::npos)
            caption.replace(at, std::string_view(words).size(), language.Translate(words));
    return caption;
}

// Whole seconds keep the countdown in integers, so the shown value holds still through all frames
// of one second.
int NGame_Controller::wholeSecondsNow() const { return int(std::floor(world().time().time)); }

void NGame_Controller::SetTime(int min, int sec) {
    // The blinking ends before the colour is reset, otherwise the running tween could go on
    // changing the text.
    stopLastSecondsWarning();
    if (mission_time_text) mission_time_text->color = kWhite;
    // current_time and seconds belong together: Timer works out what is left from the two, so a
    // new countdown has to set both.
    current_time = wholeSecondsNow();
    minutes = min;
    seconds = sec;
    minutes_prefix.clear();
    seconds_prefix.clear();
    isTimeStart = true;
}

void NGame_Controller::Timer() {
    const int now = wholeSecondsNow();
    // With 30 seconds set at time 100, time 112 shows 30 + 100 - 112 = 18. The member seconds
    // keeps the value the minute started with and is not counted down itself.
    int shown = seconds + current_time - now;
    // The rollover below needs a minute to take from, so the end is tested first. A countdown set
    // to 0:00 is over at its first Timer call.
    if (minutes <= 0 && shown <= 0) {
        // Time over waits for an open dialog (a wreck, the pause) to close instead of opening under it.
        if (ModalDialogs::AnyOpen(world())) return;
        if (beepAudioSource) beepAudioSource->Stop();
        // With the flag off OnUpdate no longer calls Timer, so the dialog is opened once and not
        // again on each frame.
        isTimeStart = false;
        setActive(timeOverDialog, true);
        return;
    }
    // A minute boundary shows m-1:59 in place of m:00. A frame longer than a second (shown below 0)
    // rolls over the same way instead of counting on into negative seconds.
    if (shown <= 0) {
        // The new minute is measured from now. A countdown of 1:30 set at time 100 reaches 0 at
        // 130, which makes current_time 130, minutes 0 and seconds 59; time 131 then shows 59 +
        // 130 - 131 = 58.
        current_time = now;
        minutes -= 1;
        seconds = 59;
        shown = 59;
    }
    // This comes after the rollover because it reads the minutes member: going from 10 minutes to
    // 9 has to give "09:59", not "9:59".
    CalculatePrefix(shown);
    if (mission_time_text)
        mission_time_text->text =
            minutes_prefix + std::to_string(minutes) + ":" + seconds_prefix + std::to_string(shown);
    if (shown == 10 && minutes == 0) startLastSecondsWarning();
}

// The seconds are passed in, since the member seconds holds the start value of the minute and not
// the shown one. The minutes are read from the member.
void NGame_Controller::CalculatePrefix(int temp_seconds) {
    seconds_prefix = temp_seconds < 10 ? "0" : "";
    minutes_prefix = minutes < 10 ? "0" : "";
}

// The text blinks red and the beep starts once per countdown, not on every frame of that second.
void NGame_Controller::startLastSecondsWarning() {
    if (warningStarted_) return;
    warningStarted_ = true;
    if (mission_time_text) {
        engine::FadeTo(engine::TweensOf(world()), *mission_time_text, 0.0f, 1.0f).SetLoopsPingPong();
        mission_time_text->color = kRed;
    }
    if (beepAudioSource) beepAudioSource->Play();
}

// A countdown restarted after the time-over dialog starts with a steady white text.
void NGame_Controller::stopLastSecondsWarning() {
    warningStarted_ = false;
    if (mission_time_text) engine::TweensOf(world()).Kill(mission_time_text.get());
}

void NGame_Controller::PlayCinimaticEnd() {
    if (vehicleCam) {
        // Detached, the camera is no longer part of the object it rode on, so destroying that
        // object does not take it along. NextMission switches the same camera on again.
        vehicleCam->SetParent(nullptr);
        vehicleCam->SetActive(false);
    }
    setActive(transpotationMissionHolder, false);
    setActive(mssionCompleteCinimatic, true);
    // Each mission may set its own length for the cinematic; 5 seconds applies when no mission
    // component is known.
    const float delay = NMission_Controller ? NMission_Controller->cinimaticDelay : 5.0f;
    Invoke("EnableMissionCompleteDialog", delay);
}

void NGame_Controller::EnableMissionCompleteDialog() {
    setActive(missionCompleteDialog, true);
    // Ship and trailer stay in the scene until the cinematic is over. A trailer still present at
    // the next mission would be taken over by its SpawnTrailer in place of a new one.
    if (engine::SceneObject* ship = world().FindWithTag("Ship")) world().Destroy(ship);
    if (engine::SceneObject* trailer = world().FindWithTag("Trailer")) world().Destroy(trailer);
}

void NGame_Controller::NextMission() {
    setActive(vehicleCam, true);
    setActive(mssionCompleteCinimatic, false);
    // The play HUD hidden for the cinematic belongs to the next mission as much as to the last one.
    setActive(transpotationMissionHolder, true);
    // missionNumber has to be raised before this call: at 7, mission 6 is switched off and mission
    // 7 activated. At 0 there is no earlier mission to switch off.
    const int finished = Game_Manager::Instance()->missionNumber - 1;
    if (finished >= 0 && std::size_t(finished) < missions.size())
        setActive(missions[std::size_t(finished)], false);
    // The finished mission goes off before the new one comes on, and its OnDeactivated clears
    // isTimeStart, so the old countdown does not run on into the new set-up.
    ActivateMission();
}

// The comparison is exact: any text other than "Male" picks from the female clips.
void NGame_Controller::PlayPedestrainVoices(std::string gender) {
    const auto& clips = gender == "Male" ? maleAudioClips : femaleAudioClips;
    if (clips.empty() || !audioSource) {
        engine::Log::Error("NGame_Controller: no " + std::string(gender == "Male" ? "male" : "female") +
                           " pedestrian voices to play");
        return;
    }
    // The upper bound is inclusive, hence size - 1. The empty check above must come first, as 0 -
    // 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
    audioSource->clip = clips[pick(voiceDice())];
    audioSource->Play();
}

void NGame_Controller::ResetVehicle() { transport::ResetPlayerVehicle(*this); }

void NGame_Controller::EnableFillPowerMethod() { setActive(FillPowerButton, true); }

void NGame_Controller::DisableFillPowerMethod() { setActive(FillPowerButton, false); }

namespace {
// "EnableMissionCompleteDialog" is registered under the same string that PlayCinimaticEnd hands to
// Invoke, so a rename has to change both.
const auto registered =
    engine::Reflect<NGame_Controller>("NGame_Controller")
        .Field("missions", &NGame_Controller::missions)
        .Field("transpotationMissionHolder", &NGame_Controller::transpotationMissionHolder)
        .Field("missionCompleteDialog", &NGame_Controller::missionCompleteDialog)
        .Field("mssionCompleteCinimatic", &NGame_Controller::mssionCompleteCinimatic)
        .Field("vehicleCam", &NGame_Controller::vehicleCam)
        .Field("heliCam", &NGame_Controller::heliCam)
        .Field("vehicleControls", &NGame_Controller::vehicleControls)
        .Field("heliControls", &NGame_Controller::heliControls)
        .Field("timeOverDialog", &NGame_Controller::timeOverDialog)
        .Field("repairDialog", &NGame_Controller::repairDialog)
        .Field("drownedDialog", &NGame_Controller::drownedDialog)
        .Field("trafficSpawner", &NGame_Controller::trafficSpawner)
        .Field("dataHolder", &NGame_Controller::dataHolder)
        .Field("mission_time_text", &NGame_Controller::mission_time_text)
        .Field("vehicleHealth", &NGame_Controller::vehicleHealth)
        .Field("beepAudioSource", &NGame_Controller::beepAudioSource)
        .Field("maleAudioClips", &NGame_Controller::maleAudioClips)
        .Field("femaleAudioClips", &NGame_Controller::femaleAudioClips)
        .Field("audioSource", &NGame_Controller::audioSource)
        .Field("healthBar", &NGame_Controller::healthBar)
        .Field("isTimeStart", &NGame_Controller::isTimeStart)
        .Field("current_time", &NGame_Controller::current_time)
        .Field("minutes", &NGame_Controller::minutes)
        .Field("seconds", &NGame_Controller::seconds)
        .Field("minutes_prefix", &NGame_Controller::minutes_prefix)
        .Field("seconds_prefix", &NGame_Controller::seconds_prefix)
        .Field("selectedTruck", &NGame_Controller::selectedTruck)
        .Field("NMission_Controller", &NGame_Controller::NMission_Controller)
        .Field("checkPoint", &NGame_Controller::checkPoint)
        .Field("Environment", &NGame_Controller::Environment)
        .Field("FillPowerButton", &NGame_Controller::FillPowerButton)
        .Field("levelNoText", &NGame_Controller::levelNoText)
        .Op("ActivateMission", &NGame_Controller::ActivateMission)
        .Op("SetTime", &NGame_Controller::SetTime)
        .Op("Timer", &NGame_Controller::Timer)
        .Op("CalculatePrefix", &NGame_Controller::CalculatePrefix)
        .Op("PlayCinimaticEnd", &NGame_Controller::PlayCinimaticEnd)
        .Op("EnableMissionCompleteDialog", &NGame_Controller::EnableMissionCompleteDialog)
        .Op("NextMission", &NGame_Controller::NextMission)
        .Op("PlayPedestrainVoices", &NGame_Controller::PlayPedestrainVoices)
        .Op("ResetVehicle", &NGame_Controller::ResetVehicle)
        .Op("EnableFillPowerMethod", &NGame_Controller::EnableFillPowerMethod)
        .Op("DisableFillPowerMethod", &NGame_Controller::DisableFillPowerMethod);
} // namespace
