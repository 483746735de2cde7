#pragma once
#include "delivery/Vehicle.h"
#include "platform/scene/Ref.h"
#include "vehicles/IGetCurrentSpeed.h"

class AudioSource;
class Rigidbody;
class SceneObject;
class WheelCollider;

/// A two-wheeler driven and steered straight from the touch-control
/// package's named buttons "Accelerate", "Decelerate", "TurnLeft" and
/// "TurnRight" (their raw values scale the catalogue's acceleration,
/// deceleration and turn angle). Every physics step while enabled: drive,
/// steer, wheel models, the speed value; it is held upright, steers straight
/// with no turn button, coasts to a stop with the pedals up and keeps under
/// its top speeds.
class MotorCycle : public Vehicle, public IGetCurrentSpeed
{
public:
    Ref<WheelCollider> frontWheel, rearWheel;
    Ref<SceneObject> frontWheelsTransform, rearWheelTransform;
    /// Engine loop whose pitch follows the speed value (played by the boarding).
    Ref<AudioSource> engineSound;
    /// Brake torque on both wheels with both pedals up, N·m: coasting slows and rest holds.
    float rollingHold = 0.0f;
    /// Reverse stops pulling at this ground speed, km/h (the forward limit is the record's `topSpeed`).
    float reverseTopSpeed = 10.0f;

    void OnStart() override;
    void OnPhysicsStep() override;
    void TurnVehicle() override;
    void Accelerate() override;
    void Decelerate() override;
    /// Changes nothing: the last drive torque stays on the rear wheel (releasing is handled apart).
    void ResetSpeed() override {}
    void UpdateWheelPose() override;
    void UpdateWheelPose(WheelCollider& collider, SceneObject& model) override;

    float GetSpeedKmph() override { return currentSpeed; }
    float enginePitch() const { return pitch; }
    float turnAngle() const { return m_TurnAngle; }
    /// The raw value of a held named button: its axis, or 1 when it holds without one (a script, an on-screen button).
    static float Raw(float axis) { return axis != 0.0f ? axis : 1.0f; }
    /// Below this ground speed (m/s), with both pedals up, it stands still.
    static constexpr float kStandSpeed = 0.15f;

private:
    /// Ground speed along its heading, km/h (negative backwards).
    float GroundKmh() const;

    Rigidbody* rb = nullptr;
    float currentSpeed = 0.0f;
    float m_TurnAngle = 0.0f;
    float pitch = 0.5f;
};
