#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class CharacterController;

/// Walks the player's body with its character controller from the on-screen
/// stick and the sprint button. Does nothing by itself: the walking state
/// calls UpdateMovement every frame.
class FPS_Movement : public Component
{
public:
    float maginitudeVelocity = 0.0f;
    CharacterController* _controller = nullptr;
    glm::vec3 move{0.0f};
    bool isMove = false;
    float baseSpeed = 0.0f;
    float playerSpeed = 0.0f;
    bool isSprint = false;
    float sprintSpeed = 0.0f;
    bool sprintToggles = false;   ///< a player setting: "Sprint" presses switch sprinting on and off instead of being held
    bool sprintLatched = false;   ///< sprinting switched on by a press (with sprintToggles)
    bool isGrounded = false;
    LayerMask groundLayer;
    Ref<SceneObject> groundCheck;
    float checkRadius = 0.0f;
    glm::vec3 _velocity{0.0f};

    void OnCreate() override;

    /// One walking step of this frame: speed, stick, gravity, then the move.
    void UpdateMovement();
    /// Controller speed over the speed in force (1 = full current speed).
    float GetVelocity() const;

    void AdjustSpeed();
    void MoveInput();
    void Gravity();
    void FinalInputs();
};
