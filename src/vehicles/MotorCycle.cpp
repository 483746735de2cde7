#include "vehicles/MotorCycle.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "vehicles/TwoWheelBalance.h"

void MotorCycle::OnStart() { rb = GetComponent<Rigidbody>(); }

float MotorCycle::GroundKmh() const
{
    return rb ? glm::dot(rb->velocity(), transform().forward()) * 3.6f : 0.0f;
}

void MotorCycle::Accelerate()
{
    const TouchControls& tc = TouchControls::Of(scene());
    if (tc.GetButton("Accelerate"))
    {
        // Past its top speed the engine pulls no more.
        float pull = GroundKmh() < vehicleObject.topSpeed ? vehicleObject.acceleration : 0.0f;
        if (rearWheel) rearWheel->motorTorque = Raw(tc.GetAxis("Accelerate")) * pull;
    }
    else
        ResetSpeed();
}

void MotorCycle::Decelerate()
{
    const TouchControls& tc = TouchControls::Of(scene());
    if (tc.GetButton("Decelerate"))
    {
        // Backing up stops pulling at the reverse limit; slowing from forward never does.
        float pull = GroundKmh() > -reverseTopSpeed ? vehicleObject.deceleration : 0.0f;
        if (rearWheel) rearWheel->motorTorque = Raw(tc.GetAxis("Decelerate")) * pull;
    }
    else
        ResetSpeed();
}

void MotorCycle::TurnVehicle()
{
    const TouchControls& tc = TouchControls::Of(scene());
    // Right wins over left; with neither the front wheel comes straight again
    // (a steer that stayed at its last angle would circle on for ever).
    if (tc.GetButton("TurnRight"))
        m_TurnAngle = Raw(tc.GetAxis("TurnRight")) * vehicleObject.turnAngle;
    else if (tc.GetButton("TurnLeft"))
        m_TurnAngle = -Raw(tc.GetAxis("TurnLeft")) * vehicleObject.turnAngle;
    else
        m_TurnAngle = 0.0f;
    if (frontWheel) frontWheel->steerAngle = m_TurnAngle;
}

void MotorCycle::UpdateWheelPose(WheelCollider& collider, SceneObject& model)
{
    glm::vec3 p;
    glm::quat q;
    collider.GetWorldPose(p, q);
    model.transform.SetPositionAndRotation(p, q);
}

void MotorCycle::UpdateWheelPose()
{
    if (frontWheel && frontWheelsTransform) UpdateWheelPose(*frontWheel, *frontWheelsTransform);
    if (rearWheel && rearWheelTransform) UpdateWheelPose(*rearWheel, *rearWheelTransform);
}

void MotorCycle::OnPhysicsStep()
{
    if (!rb) return;
    Accelerate();
    Decelerate();
    TurnVehicle();
    UpdateWheelPose();
    ResetSpeed();
    float r = rearWheel ? rearWheel->radius : 0.0f;
    float rpm = rearWheel ? rearWheel->rpm() : 0.0f;
    currentSpeed = r * glm::pi<float>() * rpm * 60.0f / 1000.0f;

    // With both pedals up the engine lets go and the wheels hold lightly:
    // it rolls to a stop instead of pulling on with the last torque.
    const TouchControls& tc = TouchControls::Of(scene());
    const bool idle = !tc.GetButton("Accelerate") && !tc.GetButton("Decelerate");
    for (const Ref<WheelCollider>& w : {frontWheel, rearWheel})
        if (w) w->brakeTorque = idle ? rollingHold : 0.0f;
    if (idle && rearWheel) rearWheel->motorTorque = 0.0f;
    // Two wheels in line: upright always, on its stand at rest.
    TwoWheelBalance::HoldRoll(transform(), *rb, 0.0f);
    // On its stand its wheels do not turn, whatever the springs' settling makes them read.
    if (TwoWheelBalance::Stand(*rb, kStandSpeed, idle)) currentSpeed = 0.0f;

    float target = std::abs(currentSpeed) > 0.1f ? 0.5f + 1.5f * std::min(std::abs(currentSpeed) / 100.0f, 1.0f) : 0.5f;
    pitch += (target - pitch) * std::min(5.0f * Time::fixedDeltaTime(), 1.0f);
    if (AudioSource* a = engineSound.Get()) a->SetPitch(pitch);
}
