#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// Turns the body and tilts the head from the look input.
class FPS_CameraSetup : public Component
{
public:
    float Sensitivity = 0.0f;      ///< degrees per unit of look input
    bool invertY = false;          ///< a player setting: looking up and down is inverted
    float cameraSmoothing = 0.0f;  ///< how fast the view follows its target (per second)
    Ref<SceneObject> cameraLookAt; ///< the head, tilted up and down
    float yInput = 0.0f;           ///< target heading of the body, degrees
    float xInput = 0.0f;           ///< target tilt of the head, degrees

    static constexpr float minTilt = -80.0f;
    static constexpr float maxTilt = 70.0f;

    void OnStart() override;
    void OnUpdate() override;
    /// Levels the view target (xInput = 0).
    void ResetX() { xInput = 0.0f; }
};
