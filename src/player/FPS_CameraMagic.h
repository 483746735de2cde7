/*
 * Holds the tuning values and running state of the camera effects. Two small event handlers store
 * the latest sprint flag and direction, and OnUpdate reads them.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class FPS_Movement;
class VirtualCamera;

/// Head-bob while walking on the ground, and a wider field of view while sprinting.
class FPS_CameraMagic : public Component
{
public:
    Ref<FPS_Movement> fpsMovement;
    Ref<VirtualCamera> playerCamera;
    Ref<SceneObject> cameralookAt;
    bool enableBob = true;
    // The bob speeds and amounts start at zero, so there is no sway until they are set.
    float baseHeadBobSpeed = 0.0f;
    float baseHeadBobAmountX = 0.0f;
    float baseHeadBobAmountY = 0.0f;
    float sprintHeadBobSpeed = 0.0f;
    float sprintHeadBobAmountX = 0.0f;
    float sprintHeadBobAmountY = 0.0f;
    // Rest position of the head, taken from cameralookAt in OnStart.
    float defaultBobX = 0.0f;
    float defaultBobY = 0.0f;
    float headBobTimer = 0.0f;  ///< radians
    bool isSprint = false;
    float basePov = 60.0f;      ///< degrees
    float sprintPov = 70.0f;    ///< degrees
    // At zero the field of view stays where OnStart put it.
    float povSpeed = 0.0f;      ///< per second
    glm::vec3 moveDirection{0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    void SprintEffect(bool sprint) { isSprint = sprint; }
    void MoveDirection(glm::vec3 direction) { moveDirection = direction; }
};
