#pragma once

#include <string>

// The game state that crosses scenes: what the player chose and the flags of the mission in
// progress. One per process, created on first use of Instance(); scene loads never reset it.
class Game_Manager {
  public:
    static Game_Manager* Instance();

    // Clears the two per-mission flags; nothing else changes.
    void Reset();

    bool isTrailerAttach = false;
    bool isMissionDone = false;
    bool isToBusUnLock = false;
    bool isGamePlay = true;
    bool isFromMainMenu = true;
    int mission_minutes = 0;
    int mission_seconds = 0;
    int mission_no = 0;
    int current_vehicle_index = 0;
    int unlock_vehicle_index = 0;
    int mission_reward = 0;
    std::string end_mission_time = "00:00";
    bool isSecondPath = true;
    bool isCarTransportMission = true;
    int totalMissions = 10;
    std::string rateUsLink;
    std::string moreAppsLink;
    int missionNumber = 0; // transport: 0-35 over all modes; parking: 0-9 within the chosen set
    std::string missionType;
    bool directlyFromMenu = true;
    int vehicle_number = 0;
    std::string gameMode = "Bike";

  private:
    Game_Manager();
    static Game_Manager* instance;
};
