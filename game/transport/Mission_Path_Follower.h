#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/transport/CheckpointPassing.h"

namespace engine {
class AudioSource;
class Collider;
class SceneObject;
} // namespace engine

class Mission_Path;

// On the player's vehicle in "MainScene": leads it along the active mission's paths with the
// checkpoint marker, first to the pick-up, then (after coupling) along the delivery route.
class Mission_Path_Follower : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<::Mission_Path> Mission_Path;
    int visitedNode = 0;
    engine::Ref<engine::AudioSource> checkPointAudioSource;

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void FirstPath();
    void SecondPath();

  private:
    void followPath(int child);
    bool alreadyCountedThisStep();
    void reachWayPoint();

    checkpoint_passing::RouteWatch watch_;

    long lastCountedFrame_ = -1;
    long lastCountedStep_ = -1;
};
