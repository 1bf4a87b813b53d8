/*
 * Converts vectors, quaternions and poses between glm and Bullet, and composes poses that have no
 * scale.
 */
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and glm's takes it first, so the order changes in each
// direction.
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(glm::vec3 p, glm::quat q) { return btTransform(ToBt(q), ToBt(p)); }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A pose without scale: where a body or a shape sits.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Applies `local` first, then this pose. With position (1,0,0) and a quarter turn about y, a
    // local position of (0,0,2) turns to (2,0,0) and lands at (3,0,0).
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const glm::quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
    glm::vec3 Apply(glm::vec3 point) const { return position + rotation * point; }
    // The engine:: prefix is needed because this member's name hides the free functions.
    btTransform ToBt() const { return engine::ToBt(position, rotation); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
};

} // namespace engine
