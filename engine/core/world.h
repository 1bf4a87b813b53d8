#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class PreferenceStore;
struct TypeInfo;

// How a scene is loaded: the loader path shows the loading screen first, the direct path does not.
enum class LoadPath { direct, loader };

// The running game: the objects of the loaded scene (and those that survive loads), the clocks,
// scheduled calls and routines, and the engine systems. One frame at a time, see Frame().
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    PreferenceStore* prefs() const { return prefs_; }
    void setPrefs(PreferenceStore* prefs) { prefs_ = prefs; }

    // Objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object); // at the end of the frame
    void Destroy(Component* component);
    void MarkSurvivesLoads(SceneObject* object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Lookup in scene order: depth first, roots in creation order.
    SceneObject* Find(std::string_view name) const;          // active objects only
    SceneObject* FindAnyByName(std::string_view name) const; // active or not
    SceneObject* FindWithTag(std::string_view tag) const;    // active objects only
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    Component* FindFirst(const TypeInfo& type) const;        // active or not
    template <class T>
    T* FindFirst() const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // Scenes
    void LoadScene(std::string name, LoadPath path = LoadPath::direct); // at the end of the frame
    // Does what the end of a frame does: pending destruction, then the load (the console's `load`).
    void LoadSceneImmediately(std::string name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool isLoadPending() const { return !pendingScene_.empty(); }
    // Shown on the loader path before the scene is built (the loading screen hangs itself here).
    std::function<void(World&, const std::string& scene)> loadingScreen;
    std::vector<std::function<void(World&)>> onSceneLoaded;

    // Templates: instantiate a registered path; the clone is named after the template + "(Clone)".
    SceneObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);

    // While a build scope is open, activation call-backs wait; closing the outermost scope runs
    // them for everything built inside, so builders can set fields before components wake up.
    class BuildScope {
      public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

    // One frame: real time advances by `realDelta`, scaled time by that times the time scale.
    void Frame(float realDelta);
    void RunGuiPass();
    float physicsInterpolation() const { return physicsAlpha_; }

    // Systems
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* system() const;

    // Called by scene objects and components.
    void SyncLiveness(SceneObject& object);
    void SyncLiveness(Component& component);
    std::size_t liveUpdateCount() const;

  private:
    friend class SceneObject;
    void syncSubtree(SceneObject& object);
    void syncComponent(Component& component);
    void goLive(Component& c);
    void goDormant(Component& c);
    void runPhysicsSteps();
    void runStarts();
    template <void (Component::*Call)()>
    void dispatch(std::vector<Component*>& list);
    void removeHoles();
    void endOfFrame();
    void destroyNow(SceneObject& object);
    void teardown(SceneObject& object);
    void teardown(Component& component);
    void loadPendingScene();
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    Time time_;
    Scheduler scheduler_;
    PreferenceStore* prefs_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updates_, lateUpdates_, physicsSteps_, guis_;
    bool listsHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<SceneObject>> builtInScope_;
    int buildDepth_ = 0;
    std::string activeScene_;
    std::string pendingScene_;
    LoadPath pendingPath_ = LoadPath::direct;
    double physicsAccumulator_ = 0;
    float physicsAlpha_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
};

template <class T>
T* World::FindFirst() const {
    T* found = nullptr;
    std::function<bool(const SceneObject&)> visit = [&](const SceneObject& o) {
        if ((found = o.GetComponent<T>())) return true;
        for (const auto& c : o.children())
            if (visit(*c)) return true;
        return false;
    };
    for (const auto& root : roots_)
        if (visit(*root)) break;
    return found;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(typeid(T), std::move(system));
    return ref;
}

template <class T>
T* World::system() const {
    for (const auto& [type, s] : systems_)
        if (type == typeid(T)) return static_cast<T*>(s.get());
    return nullptr;
}

} // namespace engine
