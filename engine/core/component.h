#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct TypeInfo;
class Collider;
struct Collision;

// Behaviour attached to a scene object. The world calls the call-backs below; a component is live
// while its object is active in the hierarchy and the component is enabled.
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const; // its object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isLive() const { return live_; }
    const TypeInfo* typeInfo() const { return type_; }

    template <class T>
    T* GetComponent() const;

    // Call-backs, in the order a component meets them.
    virtual void OnCreated() {}     // the first time its object is live
    virtual void OnActivated() {}   // becomes live; runs inside the call that activated it
    virtual void OnStart() {}       // before its first frame
    virtual void OnPhysicsStep() {} // every fixed physics step
    virtual void OnUpdate() {}      // every frame
    virtual void OnLateUpdate() {}  // every frame, after all updates
    virtual void OnGui() {}         // the immediate-mode GUI pass of a drawn frame
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionStart(const Collision&) {}
    virtual void OnDeactivated() {} // stops being live
    virtual void OnDestroyed() {}   // at the end of the frame it was destroyed in (if it was created)

    // Scheduled calls: run the registered operation `op` after `delay` seconds of scaled time.
    void Invoke(std::string op, float delay);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;

    // Waiting routines, started and stopped by name. Starting runs the routine at once up to its
    // first wait; deactivating the object stops them all.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    enum Callbacks : std::uint32_t { kUpdate = 1, kLateUpdate = 2, kPhysicsStep = 4, kGui = 8 };
    std::uint32_t callbacks() const { return callbacks_; }

  private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Which per-frame call-backs a component type overrides, so that only those are ticked.
template <class T>
constexpr std::uint32_t CallbacksOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
        mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        mask |= Component::kPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>) mask |= Component::kGui;
    return mask;
}

} // namespace engine
