/*
 * Releases a vehicle's body to physics and aims the driving camera, or stops the body and freezes
 * it; a null body or camera is skipped.
 */
#include "delivery/VehicleHandOver.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/VirtualCamera.h"

void VehicleHandOver::TakeOver(Rigidbody* body, VirtualCamera* camera, Transform& target, const glm::vec3& offset)
{
    if (body)
    {
        body->SetKinematic(false);
        body->WakeUp();
    }
    if (camera)
    {
        camera->SetFollow(&target);
        camera->SetLookAt(&target);
        camera->followOffset = offset;
    }
}

void VehicleHandOver::Settle(Rigidbody* body)
{
    if (!body) return;
    // Both velocities are zeroed before the body turns kinematic.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetKinematic(true);
}
