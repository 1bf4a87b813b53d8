/*
 * Keeps the scene tree consistent while objects are moved, switched on or off and given
 * components. Each object is owned by its parent's child list or by the world's root list, so
 * reparenting moves that ownership. The effective active flag is cached per object and recomputed
 * downwards after a change, and the world is told only when the cached value really flipped.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // The order is deliberate: children go before components, and both while the name and
    // transform still exist. Left to the members' own destruction, the transform would go first
    // and the children last.
    endLife();
    children_.clear();
    components_.clear();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    refreshActiveInHierarchy();
    // Switching on a child of an inactive parent changes only its own flag, so there is nothing to
    // pass on.
    if (wasActive != activeInHierarchy_) world_.SyncLiveness(*this);
}

void SceneObject::refreshActiveInHierarchy() {
    // Set before the recursion, because each child reads its parent's cached flag.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->refreshActiveInHierarchy();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so making an object its own parent is refused as well. A
    // null parent skips the loop.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot move " + name_ + " under its own child " + parent->name_);
            return;
        }
    // Read before the move, while the old parent still determines the world pose. Only position
    // and rotation are put back later, not scale.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    auto& from = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase; otherwise erasing the slot would delete this object
    // in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : world_.roots_).push_back(std::move(self));
    if (parent) survivesLoads_ = false;
    if (keepWorldPose) transform_.setPositionAndRotation(position, rotation);
    const bool wasActive = activeInHierarchy_;
    refreshActiveInHierarchy();
    if (wasActive != activeInHierarchy_) world_.SyncLiveness(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // For "a/b", a child "a" without a "b" doesn't end the search: the next sibling named "a"
        // is tried too.
        if (SceneObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component* SceneObject::attach(std::unique_ptr<Component> component, std::uint32_t callbacks) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->callbacks_ = callbacks;
    // typeid of the dereferenced pointer gives the most derived type, not Component.
    raw->type_ = Registry::Find(typeid(*raw));
    components_.push_back(std::move(component));
    // Comes last, so the object, callbacks and type are set and the component is in the list
    // before the world deals with it.
    world_.SyncLiveness(*raw);
    return raw;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.addTo) {
        Log::Error("the type " + type.name + " cannot be added to a scene object");
        return nullptr;
    }
    return type.addTo(*this);
}

} // namespace engine
