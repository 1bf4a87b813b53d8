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

// Guidance in a city parking level: the checkpoint marker waits on the next waypoint of the level's
// path; driving into it (or past it, or on to a later one) plays a chime and moves it on, and it
// disappears after the last one.
class Mission_Path_Follower_Parking : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<::Mission_Path> Mission_Path; // the path being followed
    int visitedNode = 0;
    engine::Ref<engine::AudioSource> checkPointAudioSource;

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void FirstPath();

  private:
    void reachCheckPoint();

    // The marker meets each collider of the car's body in the same step; that is one waypoint.
    long lastReachedStep_ = -1;
    checkpoint_passing::RouteWatch watch_;
};
