/*
 * Eases the camera's field of view between a walking and a sprinting value, and sways the head
 * object on a sine wave while the player walks on the ground. Sprint state and direction come from
 * events that are subscribed only between OnEnable and OnDisable.
 */
#include "player/FPS_CameraMagic.h"

#include <algorithm>
#include <cmath>

#include "core/FPS_Constaints.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Time.h"
#include "player/FPS_Movement.h"

void FPS_CameraMagic::OnEnable()
{
    FPS_Constaints::sprintEffect.Subscribe(this, &FPS_CameraMagic::SprintEffect);
    FPS_Constaints::moveDirection.Subscribe(this, &FPS_CameraMagic::MoveDirection);
}

void FPS_CameraMagic::OnDisable()
{
    FPS_Constaints::sprintEffect.Unsubscribe(this, &FPS_CameraMagic::SprintEffect);
    FPS_Constaints::moveDirection.Unsubscribe(this, &FPS_CameraMagic::MoveDirection);
}

void FPS_CameraMagic::OnStart()
{
    if (playerCamera) playerCamera->fieldOfView = basePov;
    if (cameralookAt)
    {
        glm::vec3 p = cameralookAt->transform.localPosition();
        // The bob is added to this rest position, not to the current one, so offsets never pile
        // up.
        defaultBobX = p.x;
        defaultBobY = p.y;
    }
}

void FPS_CameraMagic::OnUpdate()
{
    float dt = Time::deltaTime();
    if (playerCamera)
    {
        float target = isSprint ? sprintPov : basePov;
        float& fov = playerCamera->fieldOfView;
        // Closes a share of the gap each frame: with povSpeed 5 and dt 0.02, 60 moves to 61 on the
        // way to 70. The clamp prevents overshooting in a long frame.
        fov += (target - fov) * std::clamp(povSpeed * dt, 0.0f, 1.0f);
    }
    if (!enableBob || !fpsMovement || !cameralookAt || !fpsMovement->isGrounded) return;
    // The head stays where the last bob left it; it is not eased back to rest.
    if (std::abs(moveDirection.x) <= 0.01f && std::abs(moveDirection.z) <= 0.01f) return;
    headBobTimer += dt * (isSprint ? sprintHeadBobSpeed : baseHeadBobSpeed) * fpsMovement->GetVelocity();
    float s = std::sin(headBobTimer);
    float ax = isSprint ? sprintHeadBobAmountX : baseHeadBobAmountX;
    float ay = isSprint ? sprintHeadBobAmountY : baseHeadBobAmountY;
    Transform& head = cameralookAt->transform;
    head.SetLocalPosition({defaultBobX + s * ax, defaultBobY + s * ay, head.localPosition().z});
}
