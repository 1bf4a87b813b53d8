#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/text_codec.h"

#include <glm/glm.hpp>

namespace engine {

class Rigidbody;

enum class JointMotion { Locked, Limited, Free };
template <>
struct EnumNames<JointMotion> {
    static constexpr EnumName kValues[] = {{"Locked", 0}, {"Limited", 1}, {"Free", 2}};
};

// Ties the rigid body on its object to `connectedBody`, each of the six motions locked, limited or
// free, in the joint's frame (X along `axis`, Y along `secondaryAxis`). With no connected body the
// joint does nothing. Connecting measures the current pose as the joint's rest pose; field changes
// are picked up at the next physics step.
class ConfigurableJoint final : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f}; // in this object's space, metres
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 connectedAnchor{0.0f}; // in the connected object's space (set when connecting if auto)

    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float linearLimit = 0.0f;        // metres either way, for limited linear motions
    float lowAngularXLimit = -45.0f; // degrees
    float highAngularXLimit = 45.0f; // degrees
    float angularYLimit = 30.0f;     // degrees either way, at most 85
    float angularZLimit = 30.0f;     // degrees either way
    bool enableCollision = false;    // whether the two bodies still collide with each other

    bool isConnected() const; // a connected body is set and the joint is in force
    // Distance between the joint's anchor on each body, metres (0 when not connected).
    float anchorSeparation() const;

    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
