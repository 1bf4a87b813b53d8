/*
 * Declares the scene tree node and holds the templates that add and look up components. Lookups
 * test components with dynamic_cast in the order they were added, so asking for a base class finds
 * derived ones too, and they pass over components marked destroyed. Searches downwards visit an
 * object before its children and can leave out inactive branches; the search upwards pays no heed
 * to activity. Returned pointers are not owned by the caller.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

// A node of a scene: name, tag, own active flag, parent and ordered children, a transform and
// components. Create objects through World::CreateObject.
class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // True only if this object and all its ancestors are switched on; activeSelf tells of this
    // object's own switch alone.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the roots), at the end of its children.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;
    std::size_t siblingIndex() const;
    bool IsChildOf(const SceneObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a type known only at run time. Returns null, after logging, if the type has no way to
    // be added.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The raw list, which can still hold components marked destroyed that GetComponent would skip.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool survivesLoads() const { return survivesLoads_; }
    bool isDestroyed() const { return destroyed_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  private:
    friend class World;
    Component* attach(std::unique_ptr<Component> component, std::uint32_t callbacks);
    void refreshActiveInHierarchy();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Cached result of the own flag and the parent's cached flag. Any change to activeSelf_ or
    // parent_ has to be followed by refreshActiveInHierarchy.
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool destroyed_ = false;
    // Plain back pointer; ownership runs the other way, through children_. Null for a root.
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Declared last, so it is built after the other members and would be destroyed before them.
    Transform transform_{*this};
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    // Makes the static_cast below valid: attach returns the very component that was built here as
    // a T.
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...), CallbacksOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // One test cuts off the whole branch, because no descendant of an inactive object is active in
    // the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // The object's own component wins over any below it; after that the first child's whole branch
    // is searched before the second child's.
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
    for (const auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        // Appending each branch in turn keeps the order the single lookup uses, so its result is
        // the first element here.
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // The search begins with this object, so a component of its own is found before any
    // ancestor's.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

// Defined here because the body needs the complete SceneObject.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

} // namespace engine
