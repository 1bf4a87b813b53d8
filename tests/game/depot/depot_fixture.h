#pragma once

#include "engine/vehicles/vehicle_camera.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/state/Game_Manager.h"
#include "game/transport/Game_Handler.h"
#include "game/transport/Mission_Handler.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>
#include <memory>

// The real "DepotJobs" scene, built headless and driven at the game's frame rate.
class DepotTest : public SceneTest {
  protected:
    // Loads the scene with `unlocked` stored as the highest unlocked job and runs its first frame.
    void Load(int unlocked = 0) {
        Game_Manager::Instance()->Reset();
        prefs->SetInt("LevelLocked", unlocked);
        LoadScene("DepotJobs");
    }

    Game_Handler& Handler() { return *world.FindFirst<Game_Handler>(); }
    Mission_Handler& Job() { return *Handler().Mission_Handler; }
    int JobNumber() { return Game_Manager::Instance()->mission_no; }
    engine::SceneObject* Followed() { return Handler().vehicleCam->target.get(); }

    // Parks every car of the running carrier job: each one enters the bay and stays three seconds.
    void ParkEveryCar() {
        const std::size_t bays = Job().CarParking_Points.size();
        for (std::size_t i = 0; i < bays; ++i) {
            engine::SceneObject* car = Followed();
            ASSERT_NE(car, nullptr);
            Enter(car->FindChild("Body") ? car->FindChild("Body") : car, Handler().carParkingMarker.get());
            Seconds(3.1);
        }
    }
    // Delivers the running truck job's trailer: it stands in the drop-off bay for three seconds.
    void Deliver() {
        ASSERT_FALSE(Job().trailers.empty());
        engine::SceneObject* trailer = Job().trailers[0].get();
        Enter(trailer->FindChild("Body") ? trailer->FindChild("Body") : trailer,
              Handler().endParkingPoint.get());
        Seconds(3.2);
    }
    void Finish() {
        if (JobNumber() % 2 == 0)
            ParkEveryCar();
        else
            Deliver();
    }
};
