#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/dialogs/Message_Dialog.h"
#include "game/menus/NMain_Menu.h"
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/transport/NGame_Controller.h"
#include "game/transport/NMission_Controller.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The real "MainScene", built headless for a chosen mission and driven frame by frame at 30 frames a
// second, with what a player would see at hand.
class MainSceneTest : public SceneTest {
  protected:
    // Loads the scene for `mission` with truck `vehicle` and runs its first frame, in which the
    // controller activates the mission.
    void Load(int mission, int vehicle = 0) {
        Game_Manager& game = *Game_Manager::Instance();
        game.Reset();
        game.missionNumber = mission;
        game.vehicle_number = vehicle;
        game.gameMode = std::string(MissionNumbering::ModeOf(mission));
        NMain_Menu::ModeNumber = 0;
        LoadScene("MainScene");
    }

    // Runs frames until a whole second of scaled time has just begun, so that a countdown started
    // now shows its first value for a full second.
    void AtStartOfSecond() {
        const long second = long(world.time().time);
        while (long(world.time().time) == second)
            world.Frame(kFrame);
    }

    // Past the objective message: it opens 0.1 s after the start and the player closes it.
    void StartPlaying() {
        Frames(4);
        ASSERT_NE(Message_Dialog::Instance, nullptr);
        Message_Dialog::Instance->ClosePanel();
        Frames(1);
    }

    NGame_Controller& Controller() { return *NGame_Controller::Instance; }
    NMission_Controller& Mission(int index) {
        return *Controller().missions[std::size_t(index)]->GetComponent<NMission_Controller>();
    }
    std::string Countdown() { return Controller().mission_time_text->text; }
    engine::SceneObject* Dialog(const char* name) { return world.FindAnyByName(name); }
};
