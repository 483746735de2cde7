#include "vehicles/TwoWheelBalance.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Transform.h"

void TwoWheelBalance::HoldRoll(Transform& t, Rigidbody& body, float rollDegrees)
{
    glm::vec3 euler = t.eulerAngles();
    // Only a real change is written: rewriting an equal pose every step
    // would restart the body from it and let it drift.
    // The roll turns the body about its centre of mass, as the physics would.
    if (std::abs(EulerMath::DeltaAngle(euler.z, rollDegrees)) > 0.01f)
    {
        glm::quat rot = EulerMath::FromEuler({euler.x, euler.y, rollDegrees});
        glm::vec3 com = body.worldCenterOfMass();
        t.SetPositionAndRotation(com - rot * body.centerOfMass(), rot);
    }
    // The physics may not roll it on its own: take the roll rate out.
    glm::vec3 w = body.angularVelocity();
    glm::vec3 fwd = t.forward();
    body.SetAngularVelocity(w - fwd * glm::dot(w, fwd));
}

bool TwoWheelBalance::Stand(Rigidbody& body, float standSpeed, bool idle)
{
    // Over the ground only: settling on its springs is no reason to roll.
    glm::vec3 lin = body.velocity();
    if (!idle || glm::length(glm::vec2(lin.x, lin.z)) >= standSpeed) return false;
    body.SetVelocity({0.0f, lin.y, 0.0f});
    body.SetAngularVelocity(glm::vec3(0.0f));
    return true;
}
