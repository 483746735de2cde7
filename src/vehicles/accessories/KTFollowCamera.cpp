/*
 * Moves a chase camera in the physics step with a damped spring in x and z, while its height is
 * set directly from the target.
 */
#include "vehicles/accessories/KTFollowCamera.h"

#include "platform/scene/MathUtil.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

glm::vec3 KTFollowCamera::SpringVelocity(const glm::vec3& v, const glm::vec3& position, const glm::vec3& wanted,
                                         float spring, float damping, float seconds)
{
    glm::vec3 out = v;
    out.x += (spring * (wanted.x - position.x) - damping * v.x) * seconds;
    out.z += (spring * (wanted.z - position.z) - damping * v.z) * seconds;
    return out;
}

void KTFollowCamera::OnPhysicsStep()
{
    if (!target) return;
    const Transform& t = target->transform;
    const float dt = Time::fixedDeltaTime();
    const glm::vec3 wanted = t.TransformPoint(offset);
    glm::vec3 p = transform().position();
    velocity = SpringVelocity(velocity, p, wanted, horizontalSpringConstant, horizontalDampingConstant, dt);
    // The velocity just updated moves the camera, not the old one; this order (semi-implicit
    // Euler) keeps a spring steadier at a fixed step.
    p += glm::vec3(velocity.x, 0.0f, velocity.z) * dt;
    p.y = t.position().y + offset.y;
    transform().SetPositionAndRotation(p, EulerMath::LookRotation(t.position() - p, transform().rotation()));
}
