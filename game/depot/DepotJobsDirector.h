#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

class Game_Handler;
class Node;

// Runs the depot's job list in the scene: it starts at the highest unlocked job, drives the countdown
// every frame, keeps the mini-map on the vehicle in view, moves the car bay on as cars are parked,
// finishes a truck job once its trailer is delivered, and guides each truck along its job's route.
class DepotJobsDirector : public engine::Component {
  public:
    engine::Ref<Game_Handler> handler;
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<engine::SceneObject> objectiveDialog;
    std::vector<engine::Ref<Node>> routeEnds; // per job: the goal node of a truck job's route

    void OnStart() override;
    void OnUpdate() override;

  private:
    void startJob();
    void followOnMap();
    void guideTruck();

    int job_ = -1;          // the job whose state the fields below follow
    int carsParked_ = 0;    // cars of this job the bay has counted
    bool finished_ = false; // this truck job's delivery was reported
    engine::Ref<engine::SceneObject> guided_;
};
