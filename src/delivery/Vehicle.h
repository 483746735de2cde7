#pragma once
#include "delivery/VehicleObject.h"
#include "platform/scene/Component.h"

class SceneObject;
class WheelCollider;

/// The base of a two-wheeler steered and driven straight from named input
/// buttons (the motorcycle): its catalogue record gives the driving figures.
/// The per-step work is empty here; a vehicle fills it from the operations below.
class Vehicle : public Component
{
public:
    bool onButtonPressed = false;
    VehicleObject vehicleObject;
    float resetSpeed = 0.0f;

    /// The per-physics-step update (nothing in the base).
    void OnPhysicsStep() override {}
    /// Sets the front wheel's steer angle from the turn buttons.
    virtual void TurnVehicle() = 0;
    /// Drive torque from the accelerate button.
    virtual void Accelerate() = 0;
    /// Drive torque from the decelerate button.
    virtual void Decelerate() = 0;
    /// What happens while a pedal button is up.
    virtual void ResetSpeed() = 0;
    /// Every wheel model onto its collider.
    virtual void UpdateWheelPose() = 0;
    /// One wheel model onto its collider's world pose.
    virtual void UpdateWheelPose(WheelCollider& collider, SceneObject& model) = 0;
};
