/*
 * Runs the missions one after another: supplies a truck, switches the mission on, counts its time
 * down, pays the reward and moves on. Game_Manager's mission_no picks the mission and its parity
 * the kind: even numbers are car transport, odd ones use a truck. SupplyTruck has to come before
 * GetDataFromActiveMission, which hands the traffic and the camera to that truck; SetNextMission
 * runs the pair in this order. The countdown is worked out from clock readings whenever Timer is
 * called, and isMissionDone keeps it from failing a finished job.
 */
#include "game/transport/Game_Handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/vehicles/vehicle_camera.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Mission_Handler.h"

#include <cmath>
#include <random>

namespace {
constexpr const char* kPurse = "PlayerEarning";
// Holds the number of the furthest mission opened, whatever the key's text suggests. Changing
// either key would leave the saved money or progress unread.
constexpr const char* kUnlocked = "LevelLocked";
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The rider takes the carrier's pose before it becomes its child, so it rides along from there.
void ride(engine::SceneObject& rider, engine::SceneObject& carrier) {
    rider.transform().setPositionAndRotation(carrier.transform().position(), carrier.transform().rotation());
    rider.SetParent(&carrier);
}

// One generator, seeded at its first use, serves all later picks, so they continue a single random
// sequence.
std::mt19937& voiceDice() {
    static std::mt19937 dice{std::random_device{}()};
    return dice;
}
} // namespace

void Game_Handler::OnCreated() {
    Game_Manager& game = *Game_Manager::Instance();
    if (game.isFromMainMenu) game.isFromMainMenu = false;
    world().time().timeScale = 1.0f;
    game.isGamePlay = true;
}

// Rounded down, so 12.9 reads as 12 and the difference of two readings is a whole number of
// seconds.
int Game_Handler::wholeSecondsNow() const { return int(std::floor(world().time().time)); }

void Game_Handler::SupplyTruck() {
    // Cleared first, so that a mission without a truck, or a failure below, does not leave the
    // previous one selected.
    selectedTruck = nullptr;
    const int number = Game_Manager::Instance()->mission_no;
    // An even mission, or an empty path, simply means no truck and is not logged as an error.
    if (number % 2 == 0 || truckPath.empty()) return;
    // In C++ -1 % 2 is -1, so a negative odd number gets past the parity test and is stopped here,
    // before the cast to an index.
    if (number < 0 || std::size_t(number) >= truckSpawnPoints.size() ||
        !truckSpawnPoints[std::size_t(number)]) {
        engine::Log::Error("Game_Handler: truckSpawnPoints[" + std::to_string(number) + "] is missing");
        return;
    }
    const engine::Transform& at = truckSpawnPoints[std::size_t(number)]->transform();
    selectedTruck = world().Instantiate(truckPath, at.position(), at.rotation());
    if (!selectedTruck) engine::Log::Error("Game_Handler: no truck template " + truckPath);
}

void Game_Handler::GetDataFromActiveMission() {
    Game_Manager& game = *Game_Manager::Instance();
    const int number = game.mission_no;
    // A bad number returns before any state is touched, so the mission in progress stays as it
    // was.
    if (number < 0 || std::size_t(number) >= missions.size() || !missions[std::size_t(number)]) {
        engine::Log::Error("Game_Handler: there is no mission " + std::to_string(number));
        return;
    }
    game.isCarTransportMission = number % 2 == 0;
    if (game.isCarTransportMission) {
        setActive(carParkingMarker, true);
        setActive(endParkingPoint, false);
        const std::size_t n = std::size_t(number);
        if (trafficSpwaner && n < spwanPoints.size() && spwanPoints[n])
            ride(*trafficSpwaner, *spwanPoints[n]);
    } else {
        setActive(carParkingMarker, false);
        setActive(endParkingPoint, false);
        if (trafficSpwaner && selectedTruck) ride(*trafficSpwaner, *selectedTruck);
        if (vehicleCam && selectedTruck) vehicleCam->SetTarget(selectedTruck.get());
    }
    // Switched on only after it has been placed, so if it was off it wakes at the new mission's
    // position.
    setActive(trafficSpwaner, true);
    game.isTrailerAttach = false;
    game.isMissionDone = false;
    engine::SceneObject& mission = *missions[std::size_t(number)];
    mission.SetActive(true);
    // The member has the same name as its class, so the type needs the leading colons.
    Mission_Handler = mission.GetComponent<::Mission_Handler>();
    if (!Mission_Handler) {
        engine::Log::Error("Game_Handler: mission " + std::to_string(number) + " (" + mission.name() +
                           ") has no Mission_Handler");
        return;
    }
    // Set before the mission is activated, so that it can already reach this handler while it
    // starts.
    Mission_Handler->Game_Handler = this;
    Mission_Handler->ActivateMission();
    minutes = Mission_Handler->minutes;
    seconds = Mission_Handler->seconds;
    // The countdown's starting moment is taken by the next Timer call, not here.
    pick_current_time = true;
    // The last-seconds fade loops without end, so it has to be killed before the text is made
    // white and opaque again for the new mission.
    if (warned_ && mission_time_text) {
        engine::KillTweensOf(engine::TweensOf(world()), mission_time_text->sceneObject());
        mission_time_text->color = kWhite;
    }
    warned_ = false;
    writeCountdown(seconds);
}

void Game_Handler::SetNextMission() {
    Game_Manager& game = *Game_Manager::Instance();
    const int reward =
        Mission_Handler && !Mission_Handler->trailerRewards.empty() ? Mission_Handler->trailerRewards[0] : 0;
    game.mission_reward = reward;
    // Taken before the text is cleared below. It is the time that was left, not the time used.
    game.end_mission_time = mission_time_text ? mission_time_text->text : "00:00";
    // The job is done: a countdown left at 0:00 must not call it failed.
    game.isMissionDone = true;
    setActive(missionCompleteDialog, true);
    if (mission_time_text) mission_time_text->text = "";
    minutes = 0;
    seconds = 0;
    engine::PreferenceStore* prefs = world().prefs();
    if (prefs)
        prefs->SetInt(kPurse, prefs->GetInt(kPurse) + reward);
    else
        engine::Log::Error("Game_Handler: no preference store; the reward was not paid");
    const int number = game.mission_no;
    if (number >= 0 && std::size_t(number) < missions.size()) setActive(missions[std::size_t(number)], false);
    // After the last mission everything stays in place, isMissionDone included. The size is cast
    // before the subtraction, so an empty list gives -1 instead of wrapping round to a huge
    // number.
    if (number >= int(missions.size()) - 1) return;
    // Only finishing the furthest opened mission opens another: with 3 stored, mission 3 raises it
    // to 4, while playing mission 1 again leaves it alone.
    if (prefs && number == prefs->GetInt(kUnlocked)) prefs->SetInt(kUnlocked, number + 1);
    game.mission_no = number + 1;
    // The traffic rides on the truck: off it first, or it goes when the truck does.
    if (trafficSpwaner) trafficSpwaner->SetParent(nullptr);
    if (selectedTruck) world().Destroy(selectedTruck.get());
    SupplyTruck();
    GetDataFromActiveMission();
}

void Game_Handler::Timer() {
    const int now = wholeSecondsNow();
    if (pick_current_time) {
        current_time = now;
        pick_current_time = false;
    }
    // The time left at the last start minus what has passed since: 30 seconds picked up at clock
    // 100 show 18 at clock 112.
    int shown = seconds + current_time - now;
    if (minutes > 0 || shown > 0) {
        // A frame longer than a second rolls over the same way instead of counting into negatives.
        if (shown <= 0) {
            // A minute is borrowed and the count starts afresh from now: 2 minutes and 0 seconds
            // turn into 1:59. Without moving current_time, the seconds already used would be taken
            // off the new 59 as well.
            current_time = now;
            minutes -= 1;
            seconds = 59;
            shown = 59;
        }
        writeCountdown(shown);
        if (shown == 10 && minutes == 0) startLastSeconds();
        return;
    }
    if (!Game_Manager::Instance()->isMissionDone) setActive(missionFailedDialog, true);
}

void Game_Handler::writeCountdown(int shown) {
    // The prefixes come from the minutes member and the seconds passed in, so minutes must be up
    // to date by now: 1 and 5 are written as 01:05.
    CalculatePrefix(shown);
    if (mission_time_text)
        mission_time_text->text =
            minutes_prefix + std::to_string(minutes) + ":" + seconds_prefix + std::to_string(shown);
}

void Game_Handler::startLastSeconds() {
    // Timer can run many times while 10 is showing. The flag lets only the first call start the
    // fade, as each further one would add another endless tween.
    if (warned_ || !mission_time_text) return;
    warned_ = true;
    engine::FadeTo(engine::TweensOf(world()), *mission_time_text, 0.0f, 1.0f).SetLoopsPingPong();
    mission_time_text->color = kRed;
}

void Game_Handler::CalculatePrefix(int temp_seconds) {
    seconds_prefix = temp_seconds < 10 ? "0" : "";
    minutes_prefix = minutes < 10 ? "0" : "";
}

void Game_Handler::PlayPedestrainVoices(std::string gender) {
    // Anything other than "Male" picks the female clips.
    const auto& clips = gender == "Male" ? maleAudioClips : femaleAudioClips;
    // The empty list has to be ruled out before the range is built, because size() - 1 would wrap
    // round.
    if (clips.empty() || !audioSource) return;
    std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
    audioSource->clip = clips[pick(voiceDice())];
    audioSource->Play();
}

void Game_Handler::Buttons(std::string name) {
    if (name == "Pause") setActive(pauseDialog, true);
}

// Checks the scene's tables without changing them. It gathers the faults, one to a line, instead
// of stopping at the first, and returns an empty string when it finds none.
std::string Game_Handler::CheckMissions() const {
    std::string faults;
    const auto fault = [&](std::size_t i, const std::string& what) {
        const std::string name = missions[i] ? " (" + missions[i]->name() + ")" : "";
        faults += (faults.empty() ? "" : "\n") + ("mission " + std::to_string(i) + name + ": " + what);
    };
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const auto* handler = missions[i] ? missions[i]->GetComponent<::Mission_Handler>() : nullptr;
        if (!handler) {
            fault(i, missions[i] ? "has no Mission_Handler" : "the mission object is missing");
            continue;
        }
        const std::string index = "[" + std::to_string(i) + "]: missing";
        // The parity rule is the one used when a mission starts: mission 2 needs spwanPoints[2],
        // mission 3 needs truckSpawnPoints[3].
        if (i % 2 == 0 && (i >= spwanPoints.size() || !spwanPoints[i])) fault(i, "spwanPoints" + index);
        if (i % 2 == 1 && (i >= truckSpawnPoints.size() || !truckSpawnPoints[i]))
            fault(i, "truckSpawnPoints" + index);
        if (const std::string problem = handler->CheckArrays(int(i)); !problem.empty()) fault(i, problem);
    }
    return faults;
}

namespace {
const auto registered = engine::Reflect<Game_Handler>("Game_Handler")
                            .Field("missions", &Game_Handler::missions)
                            .Field("spwanPoints", &Game_Handler::spwanPoints)
                            .Field("audioSource", &Game_Handler::audioSource)
                            .Field("is_time_start", &Game_Handler::is_time_start)
                            .Field("pick_current_time", &Game_Handler::pick_current_time)
                            .Field("current_time", &Game_Handler::current_time)
                            .Field("minutes", &Game_Handler::minutes)
                            .Field("seconds", &Game_Handler::seconds)
                            .Field("minutes_prefix", &Game_Handler::minutes_prefix)
                            .Field("seconds_prefix", &Game_Handler::seconds_prefix)
                            .Field("mission_time_text", &Game_Handler::mission_time_text)
                            .Field("beepAudioSource", &Game_Handler::beepAudioSource)
                            .Field("pauseDialog", &Game_Handler::pauseDialog)
                            .Field("Mission_Handler", &Game_Handler::Mission_Handler)
                            .Field("vehicleCam", &Game_Handler::vehicleCam)
                            .Field("selectedTruck", &Game_Handler::selectedTruck)
                            .Field("trafficSpwaner", &Game_Handler::trafficSpwaner)
                            .Field("missionCompleteDialog", &Game_Handler::missionCompleteDialog)
                            .Field("missionFailedDialog", &Game_Handler::missionFailedDialog)
                            .Field("helpDialog", &Game_Handler::helpDialog)
                            .Field("healthBar", &Game_Handler::healthBar)
                            .Field("truckHealth", &Game_Handler::truckHealth)
                            .Field("ignoreLayerMask", &Game_Handler::ignoreLayerMask)
                            .Field("endParkingPoint", &Game_Handler::endParkingPoint)
                            .Field("carParkingMarker", &Game_Handler::carParkingMarker)
                            .Field("checkPoint", &Game_Handler::checkPoint)
                            .Field("truckPath", &Game_Handler::truckPath)
                            .Field("truckSpawnPoints", &Game_Handler::truckSpawnPoints)
                            .Op("GetDataFromActiveMission", &Game_Handler::GetDataFromActiveMission)
                            .Op("SetNextMission", &Game_Handler::SetNextMission)
                            .Op("Timer", &Game_Handler::Timer)
                            .Op("CalculatePrefix", &Game_Handler::CalculatePrefix)
                            .Op("PlayPedestrainVoices", &Game_Handler::PlayPedestrainVoices)
                            .Op("Buttons", &Game_Handler::Buttons)
                            .Op("SupplyTruck", &Game_Handler::SupplyTruck);
} // namespace
