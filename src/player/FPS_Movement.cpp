/*
 * Moves the player from stick, sprint button and gravity, and raises the sprint and direction
 * events that other components listen to. Speed is settled first because the later steps read
 * isSprint and playerSpeed.
 */
#include "player/FPS_Movement.h"

#include "core/FPS_Constaints.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Time.h"

void FPS_Movement::OnCreate() { _controller = GetComponent<CharacterController>(); }

void FPS_Movement::UpdateMovement()
{
    AdjustSpeed();
    MoveInput();
    // Runs after MoveInput, which therefore works with the ground check of the previous call.
    Gravity();
    FinalInputs();
}

float FPS_Movement::GetVelocity() const
{
    // Avoids dividing by zero before a speed has been set. With a playerSpeed of 6, moving at 3
    // gives 0.5.
    if (!_controller || playerSpeed == 0.0f) return 0.0f;
    return glm::length(_controller->velocity()) / playerSpeed;
}

void FPS_Movement::AdjustSpeed()
{
    auto& input = TouchControls::Current();
    if (!sprintToggles)
        isSprint = input.GetButton("Sprint");
    else
    {
        // Toggled: each press flips it, and standing still ends it.
        if (input.GetButtonDown("Sprint")) sprintLatched = !sprintLatched;
        // Tested after the press, so pressing Sprint with the stick at rest does not latch it.
        if (input.GetAxis("Joystick Move X") == 0.0f && input.GetAxis("Joystick Move Y") == 0.0f) sprintLatched = false;
        isSprint = sprintLatched;
    }
    FPS_Constaints::sprintEffect.Raise(isSprint);
    playerSpeed = isSprint ? sprintSpeed : baseSpeed;
}

void FPS_Movement::MoveInput()
{
    if (!isGrounded) return;  // airborne: the last walking vector carries on
    auto& input = TouchControls::Current();
    float y = input.GetAxis("Joystick Move Y");
    float x = input.GetAxis("Joystick Move X");
    isMove = isSprint || (x != 0.0f && y != 0.0f);
    move = y * transform().forward() + x * transform().right();
}

void FPS_Movement::Gravity()
{
    glm::vec3 probe = groundCheck ? groundCheck->transform.position() : transform().position();
    isGrounded = Physics::CheckSphere(probe, checkRadius, groundLayer);
    // A rise faster than 0.25 is kept even while the sphere still touches the ground. Gravity is
    // added again below, so a grounded body keeps a slight downward pull.
    if (isGrounded && _velocity.y <= 0.25f) _velocity.y = 0.0f;
    _velocity.y += Physics::gravity().y * Time::deltaTime();
}

void FPS_Movement::FinalInputs()
{
    // Raised before the fall speed is added and the vector is scaled to this frame's step.
    FPS_Constaints::moveDirection.Raise(move);
    move.y += _velocity.y;
    move = move * Time::deltaTime() * playerSpeed;
    if (_controller) _controller->Move(move);
    maginitudeVelocity = GetVelocity();
}
