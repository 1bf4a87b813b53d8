#pragma once

namespace engine {

class SceneObject;
class Component;

// An engine subsystem hung on a world (physics, tweens, audio, drawing). Each hook runs at its
// moment of the frame; see World::Frame for the order.
class System {
  public:
    virtual ~System() = default;
    virtual void PhysicsStep(float /*step*/) {}
    virtual void Update() {}          // after the components' updates, routines and scheduled calls
    virtual void SuspendedUpdate() {} // the only call of a frame while game time is suspended
    virtual void LateUpdate() {}      // after the components' late updates
    virtual void EndOfFrame() {}      // after destruction and scene loads
    virtual void ComponentGoingAway(Component&) {} // deactivated for good or destroyed
    virtual void SceneLoaded() {}
};

} // namespace engine
