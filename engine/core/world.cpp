/*
 * Owns the object tree and drives it one frame at a time: physics steps, starts, updates,
 * scheduled calls, late updates, then queued destruction and scene loading. Components join the
 * per-call-back lists in goLive() and leave them in goDormant(), both reached by comparing the
 * wanted state with live_. Those lists hold raw pointers, so a component must go dormant before it
 * is freed, and leaving only nulls its slot because a dispatch may be walking the list. Destroy()
 * and LoadScene() merely queue work for endOfFrame(). While a BuildScope is open, activation is
 * queued as well.
 */
#include "engine/core/world.h"

#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8; // a long frame slows the world down instead of spiralling

// Systems run game code (a tween's completion, an ad network's call-backs) that may make the first use
// of another system, so they are walked by index: a system added meanwhile runs from the next call.
template <class Systems, class Call>
void eachSystem(Systems& systems, Call call) {
    // n is taken once, so systems added during the walk wait; the second test covers a list that
    // shrinks meanwhile.
    for (std::size_t i = 0, n = systems.size(); i < n && i < systems.size(); ++i)
        call(*systems[i].second);
}
} // namespace

World::World() = default;

World::~World() {
    // Tear down in reverse creation order so that call-backs still find their parents.
    while (!roots_.empty()) {
        SceneObject& last = *roots_.back();
        teardown(last);
        roots_.pop_back();
    }
    // Systems go last because teardown() still reports departing components to them.
    systems_.clear();
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    raw->refreshActiveInHierarchy();
    // Held as a Ref, so an object that is gone before the scope closes is skipped.
    if (buildDepth_ > 0) builtInScope_.push_back(raw);
    return raw;
}

void World::Destroy(SceneObject* object) {
    // Queuing an object twice is harmless: endOfFrame() finds the second Ref empty or the object
    // already marked destroyed.
    if (!object || object->destroyed_) return;
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    pendingComponentDestroy_.push_back(component);
}

void World::MarkSurvivesLoads(SceneObject* object) {
    if (!object) return;
    // Scene loading checks this flag on roots alone; a child left in place would go down with its
    // parent.
    if (object->parent_) object->SetParent(nullptr);
    object->survivesLoads_ = true;
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        // Walked by index with the size read again each time, so visit may append children without
        // invalidating the loop.
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i)
        walk(*roots_[i]);
}

namespace {
SceneObject* firstWhere(const std::vector<std::unique_ptr<SceneObject>>& list,
                        const std::function<bool(const SceneObject&)>& match, bool activeOnly) {
    for (const auto& o : list) {
        // Skips the whole subtree, since nothing below an inactive object is active in the
        // hierarchy.
        if (activeOnly && !o->activeInHierarchy()) continue;
        if (!o->isDestroyed() && match(*o)) return o.get();
        if (SceneObject* found = firstWhere(o->children(), match, activeOnly)) return found;
    }
    return nullptr;
}
} // namespace

SceneObject* World::Find(std::string_view name) const {
    return firstWhere(
        roots_, [&](const SceneObject& o) { return o.name() == name; }, true);
}

SceneObject* World::FindAnyByName(std::string_view name) const {
    return firstWhere(
        roots_, [&](const SceneObject& o) { return o.name() == name; }, false);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    return firstWhere(
        roots_, [&](const SceneObject& o) { return o.tag() == tag; }, true);
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.isDestroyed() && o.tag() == tag) found.push_back(&o);
    });
    return found;
}

Component* World::FindFirst(const TypeInfo& type) const {
    Component* found = nullptr;
    std::function<bool(const SceneObject&)> visit = [&](const SceneObject& o) {
        // The first match is stored in found, and returning true unwinds the whole recursion. A
        // type without a cast function matches nothing.
        for (const auto& c : o.components())
            if (!c->destroyed_ && type.cast && type.cast(c.get())) return (found = c.get()), true;
        for (const auto& child : o.children())
            if (visit(*child)) return true;
        return false;
    };
    for (const auto& root : roots_)
        if (visit(*root)) break;
    return found;
}

// ---- activation ------------------------------------------------------------------------------

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ > 0) return;
    // Moved to a local because the call-backs run below may open new scopes and fill builtInScope_
    // again. An object can be listed twice, or along with its parent; the repeat changes nothing,
    // as syncComponent() acts only on a difference in state.
    auto built = std::move(world_.builtInScope_);
    world_.builtInScope_.clear();
    for (auto& ref : built)
        if (SceneObject* o = ref.get()) world_.syncSubtree(*o);
}

void World::SyncLiveness(SceneObject& object) {
    if (buildDepth_ > 0) {
        builtInScope_.push_back(&object);
        return;
    }
    syncSubtree(object);
}

void World::SyncLiveness(Component& component) {
    if (buildDepth_ > 0) {
        // The queue holds objects, so the component's whole object is synced when the scope
        // closes.
        builtInScope_.push_back(&component.sceneObject());
        return;
    }
    syncComponent(component);
}

void World::syncSubtree(SceneObject& object) {
    // A call-back may destroy this very object, so self is tested before object is touched again.
    Ref<SceneObject> self = &object;
    for (std::size_t i = 0; i < object.components_.size() && self; ++i)
        syncComponent(*object.components_[i]);
    if (!self) return;
    // Call-backs may add, move or destroy children, so the walk uses a copy made of Refs. A child
    // that has moved to another parent by its turn is skipped.
    std::vector<Ref<SceneObject>> snapshot;
    snapshot.reserve(object.children_.size());
    for (const auto& c : object.children_)
        snapshot.emplace_back(c.get());
    for (auto& child : snapshot)
        if (SceneObject* c = child.get(); c && c->parent_ == &object) syncSubtree(*c);
}

void World::syncComponent(Component& c) {
    if (c.destroyed_) return;
    SceneObject& o = *c.object_;
    if (o.activeInHierarchy_ && !c.created_) {
        // Set before the call so that a nested sync cannot run OnCreated twice. Only the object
        // has to be active: a disabled component gets OnCreated too.
        c.created_ = true;
        c.OnCreated();
    }
    // Worked out after OnCreated, which may itself have disabled the component or deactivated its
    // object.
    const bool shouldLive = o.activeInHierarchy_ && c.enabled_ && !c.destroyed_ && !o.destroyed_;
    if (shouldLive && !c.live_)
        goLive(c);
    else if (!shouldLive && c.live_)
        goDormant(c);
    // Routines stop with the object, not with the component: one that is merely disabled on an
    // active object keeps its routines.
    if (!o.activeInHierarchy_) scheduler_.StopRoutines(c);
}

void World::goLive(Component& c) {
    c.live_ = true;
    if (c.callbacks_ & Component::kUpdate) updates_.push_back(&c);
    if (c.callbacks_ & Component::kLateUpdate) lateUpdates_.push_back(&c);
    if (c.callbacks_ & Component::kPhysicsStep) physicsSteps_.push_back(&c);
    if (c.callbacks_ & Component::kGui) guis_.push_back(&c);
    // A component that goes dormant and live again before its start is queued twice; runStarts()
    // skips the second entry through started_.
    if (!c.started_) pendingStarts_.push_back(&c);
    c.OnActivated();
}

void World::goDormant(Component& c) {
    c.live_ = false;
    for (auto* list : {&updates_, &lateUpdates_, &physicsSteps_, &guis_}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it != list->end()) {
            *it = nullptr;
            listsHaveHoles_ = true;
        }
    }
    c.OnDeactivated();
}

std::size_t World::liveUpdateCount() const {
    return std::count_if(updates_.begin(), updates_.end(), [](Component* c) { return c != nullptr; });
}

// ---- the frame -------------------------------------------------------------------------------

void World::Frame(float realDelta) {
    time_.realtimeSinceStartup += realDelta;
    if (time_.suspended) {
        eachSystem(systems_, [](System& s) { s.SuspendedUpdate(); });
        // Asked again because a system's SuspendedUpdate may have lifted the suspension.
        if (time_.suspended) {
            time_.unscaledDeltaTime = 0;
            time_.deltaTime = 0;
            return;
        }
        // The cover went away in this very frame: the game goes on at once.
    }
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.unscaledTime += realDelta;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    runPhysicsSteps();
    runStarts();
    dispatch<&Component::OnUpdate>(updates_);
    scheduler_.RunDueInvokes(time_);
    scheduler_.AdvanceRoutines(time_);
    eachSystem(systems_, [](System& s) { s.Update(); });
    dispatch<&Component::OnLateUpdate>(lateUpdates_);
    eachSystem(systems_, [](System& s) { s.LateUpdate(); });
    endOfFrame();
    eachSystem(systems_, [](System& s) { s.EndOfFrame(); });
}

void World::RunGuiPass() { dispatch<&Component::OnGui>(guis_); }

void World::runPhysicsSteps() {
    const float step = time_.fixedDeltaTime;
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    // The 1e-7 lets a sum that rounding left just short of a step count as full. With a step of
    // 0.02, a delta of 0.05 on an empty accumulator runs two steps and leaves 0.01, so
    // physicsAlpha_ becomes 0.5.
    while (physicsAccumulator_ >= step - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        dispatch<&Component::OnPhysicsStep>(physicsSteps_);
        eachSystem(systems_, [step](System& s) { s.PhysicsStep(step); });
    }
    // At the cap, whole steps still owed are dropped and the fraction is kept: 0.505 at a step of
    // 0.02 runs eight steps (0.16), and of the remaining 0.345 only 0.005 stays.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::fmod(physicsAccumulator_, double(step));
    physicsAlpha_ = float(std::clamp(physicsAccumulator_ / step, 0.0, 1.0));
}

void World::runStarts() {
    // Starts may activate more components; those start in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        // One that went dormant before its start is dropped here; goLive() queues it again, as
        // started_ is still false.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->OnStart();
    }
    pendingStarts_.clear();
}

template <void (Component::*Call)()>
void World::dispatch(std::vector<Component*>& list) {
    // Fixed at entry, so components that go live during this pass are first called in the next
    // one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!c->started_) {
            c->started_ = true;
            c->OnStart();
            // OnStart may have made the component dormant, which nulls its slot; c must not be
            // used then.
            if (list[i] != c) continue;
        }
        (c->*Call)();
    }
    // Compacting waits for the end of the walk, since shifting entries would make the loop skip
    // some.
    if (listsHaveHoles_) removeHoles();
}

void World::removeHoles() {
    for (auto* l : {&updates_, &lateUpdates_, &physicsSteps_, &guis_})
        std::erase(*l, nullptr);
    listsHaveHoles_ = false;
}

void World::endOfFrame() {
    for (auto& ref : pendingComponentDestroy_)
        if (Component* c = ref.get()) {
            teardown(*c);
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    pendingComponentDestroy_.clear();
    // Destroying may destroy more (OnDestroyed call-backs); keep going until none is left.
    while (!pendingDestroy_.empty()) {
        // Moved out so that call-backs queue into a fresh vector and not the one being walked.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch)
            if (SceneObject* o = ref.get(); o && !o->destroyed_) destroyNow(*o);
    }
    if (!pendingScene_.empty()) loadPendingScene();
}

void World::destroyNow(SceneObject& object) {
    teardown(object);
    // Ownership comes back from detach() and is released here, after teardown() ran with the
    // object still linked to its parent.
    detach(object).reset();
}

void World::teardown(SceneObject& object) {
    // Marked before any call-back runs, so Find() and its kin no longer return the object.
    // Children go before the object's own components, last child first.
    object.destroyed_ = true;
    for (std::size_t i = object.children_.size(); i-- > 0;)
        teardown(*object.children_[i]);
    for (auto& c : object.components_)
        teardown(*c);
}

void World::teardown(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (c.live_) goDormant(c);
    scheduler_.StopRoutines(c);
    scheduler_.CancelInvokes(c);
    eachSystem(systems_, [&c](System& s) { s.ComponentGoingAway(c); });
    // Pairs with OnCreated: a component whose object was never active gets neither.
    if (c.created_) c.OnDestroyed();
}

std::unique_ptr<SceneObject> World::detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// ---- scenes and templates --------------------------------------------------------------------

void World::LoadScene(std::string name, LoadPath path) {
    // A later request in the same frame replaces this one, path included.
    pendingScene_ = std::move(name);
    pendingPath_ = path;
}

void World::LoadSceneImmediately(std::string name) {
    LoadScene(std::move(name), LoadPath::direct);
    endOfFrame();
}

void World::loadPendingScene() {
    // The request is cleared before anything is built, so a LoadScene() made by the builder or a
    // hook survives until the next endOfFrame(). An unknown name leaves the current scene as it
    // is.
    const std::string name = std::exchange(pendingScene_, {});
    const SceneBuilder* build = SceneCatalog::Find(name);
    if (!build) {
        Log::Error("no scene named \"" + name + "\" is registered");
        return;
    }
    for (std::size_t i = roots_.size(); i-- > 0;)
        if (!roots_[i]->survivesLoads_) teardown(*roots_[i]);
    // Erased in a second pass, so roots stay in place while teardown call-backs run.
    std::erase_if(roots_, [](const auto& r) { return r->destroyed_; });
    pendingDestroy_.clear();
    activeScene_ = name;
    if (pendingPath_ == LoadPath::loader && loadingScreen) loadingScreen(*this, name);
    {
        // The block closes the scope before the hooks run, so, unless an outer scope is open,
        // active components have had OnCreated by then.
        BuildScope scope(*this);
        (*build)(*this);
    }
    for (auto& hook : onSceneLoaded)
        hook(*this);
    eachSystem(systems_, [](System& s) { s.SceneLoaded(); });
}

SceneObject* World::Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
    const TemplateBuilder* build = TemplateCatalog::Find(path);
    if (!build) {
        Log::Error("no template at path \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Stays open until return, so the name, parent and placement below are set before the clone's
    // components wake.
    BuildScope scope(*this);
    SceneObject* root = (*build)(*this);
    if (!root) {
        Log::Error("the template \"" + std::string(path) + "\" built nothing");
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // "props/crate" gives "crate(Clone)"; a path without a slash is used whole.
    root->setName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)) + "(Clone)");
    if (parent) root->SetParent(parent, false);
    // These are world values converted through the parent, so SetParent() has to come first.
    root->transform().setPositionAndRotation(position, rotation);
    return root;
}

} // namespace engine
