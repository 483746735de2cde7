#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// A camera on a horizontal spring behind its target: every physics step it
/// is pulled toward the target's local point `offset` across the ground,
/// held at the target's height plus `offset.y`, and turned to look at the target.
class KTFollowCamera : public Component
{
public:
    Ref<SceneObject> target;
    glm::vec3 offset{0.0f, 2.5f, -6.0f};  ///< wanted place in the target's local space, metres
    float horizontalSpringConstant = 0.5f;
    float horizontalDampingConstant = 0.3f;

    /// Every physics step: the spring, the height, the look.
    void OnPhysicsStep() override;

    /// One spring step: the new velocity (its y kept) from the camera at `position`
    /// pulled toward `wanted` over `seconds`.
    static glm::vec3 SpringVelocity(const glm::vec3& velocity, const glm::vec3& position, const glm::vec3& wanted,
                                    float spring, float damping, float seconds);
    const glm::vec3& currentVelocity() const { return velocity; }

private:
    glm::vec3 velocity{0.0f};
};
