/*
 * Adds look input to two target angles, then eases the head's tilt and the body's heading towards
 * them. Tilt goes on the head alone, so the body stays upright.
 */
#include "player/FPS_CameraSetup.h"

#include <algorithm>

#include "platform/input/TouchControls.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Time.h"

void FPS_CameraSetup::OnStart()
{
    glm::vec3 e = transform().eulerAngles();
    xInput = e.x;
    yInput = e.y;
}

void FPS_CameraSetup::OnUpdate()
{
    auto& input = TouchControls::Current();
    xInput -= input.GetAxis("Mouse Y") * Sensitivity * (invertY ? -1.0f : 1.0f);
    yInput += input.GetAxis("Mouse X") * Sensitivity;
    // Limiting the target itself means that input past a limit is not stored up and reversing
    // responds at once.
    xInput = std::clamp(xInput, minTilt, maxTilt);

    float t = std::clamp(cameraSmoothing * Time::deltaTime(), 0.0f, 1.0f);
    if (cameraLookAt)
    {
        Transform& head = cameraLookAt->transform;
        head.SetLocalRotation(glm::slerp(head.localRotation(), EulerMath::FromEuler({xInput, 0.0f, 0.0f}), t));
    }
    transform().SetRotation(glm::slerp(transform().rotation(), EulerMath::Yaw(yInput), t));
}
