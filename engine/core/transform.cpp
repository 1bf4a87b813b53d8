/*
 * Stores position, rotation and scale relative to the parent and works out world values by
 * recursing up the parent chain on each read, with nothing cached. World setters convert their
 * input into the parent's space and end in the local setters, which are what bump version_. Moving
 * an ancestor therefore changes this transform's world values but not its version_.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    ++version_;
}
void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    ++version_;
}
void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    ++version_;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A per-axis product, so it cannot express the skew that a rotated child gets under an
    // unevenly scaled parent; localToWorld() does carry it.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(glm::vec3 p) {
    const Transform* par = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(glm::quat r) {
    const Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(glm::quat(glm::radians(degrees))); }

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
    setPosition(p);
    setRotation(r);
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    // A point is scaled first, then rotated, then moved.
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(glm::vec3 axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; on the left it would be the
    // parent's.
    setLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH points +Z at the target, matching forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

} // namespace engine
