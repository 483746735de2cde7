/*
 * Drives a two-wheeled bike from player input, once per physics step. OnPhysicsStep reads the
 * input, sets motor, brake and steering on the wheel colliders, copies their poses to the models,
 * sets the lean through TwoWheelBalance, and last works out the speed and engine pitch. The order
 * matters: `currentSpeed` and `braking` are first read as the previous step left them. Wheels,
 * sound, trails and models may each be absent, but without a Rigidbody the step does nothing.
 */
#include "vehicles/BicycleVehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "vehicles/KTInputController.h"
#include "vehicles/TwoWheelBalance.h"

namespace
{
void Pose(const Ref<WheelCollider>& wheel, const Ref<SceneObject>& model)
{
    if (!wheel || !model) return;
    glm::vec3 p;
    glm::quat q;
    wheel->GetWorldPose(p, q);
    model->transform.SetPositionAndRotation(p, q);
}

void Emit(const Ref<TrailRenderer>& trail, bool on)
{
    if (TrailRenderer* t = trail.Get()) t->emitting = on;
}
}

// Maps speed in metres per second to the largest steering angle in degrees; faster means less. A
// speed of exactly 5, 10, 15 or 20 matches no band and gives -1, on which the caller keeps its
// present limit.
float BicycleVehicle::BandLimit(float v)
{
    if (v < 5.0f) return 20.0f;
    if (v > 5.0f && v < 10.0f) return 15.0f;
    if (v > 10.0f && v < 15.0f) return 10.0f;
    if (v > 15.0f && v < 20.0f) return 8.0f;
    if (v > 20.0f) return 5.0f;
    return -1.0f;
}

float BicycleVehicle::LerpAngle(float from, float to, float t)
{
    // Takes the short way round: from 350 to 10, -340 becomes 20, so half way is 360. The result
    // is not wrapped back below 360.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d * std::clamp(t, 0.0f, 1.0f);
}

void BicycleVehicle::OnStart()
{
    if (!inputController) inputController = scene().FindObjectOfType<KTInputController>();
    Emit(fronttrail, false);
    Emit(rearttrail, false);
    rb = GetComponent<Rigidbody>();
}

void BicycleVehicle::OnEnable()
{
    if (AudioSource* a = engineSound.Get()) a->Play();
}

void BicycleVehicle::OnDisable()
{
    if (AudioSource* a = engineSound.Get()) a->Stop();
}

void BicycleVehicle::OnPhysicsStep()
{
    if (!rb) return;
    KTInputController* in = inputController.Get();
    // Holding the brake at rest backs the bike up.
    if (currentSpeed < 0.1f && braking)
        vereticallInput = -1.0f;
    else
        vereticallInput = in ? in->GetVerticalInput() : 0.0f;
    horizontalInput = in ? in->GetHorizontalInput() : 0.0f;
    braking = in && in->IsBraking();

    // Backing up pulls no faster than its limit.
    const bool reverseFull = vereticallInput < 0.0f && glm::dot(rb->velocity(), transform().forward()) * 3.6f <= -reverseTopSpeed;
    // At the reverse limit only the motor is cut. The limit is in km/h: if it is 10, backing at 3
    // m/s gives -10.8 and no torque.
    if (backWheel) backWheel->motorTorque = reverseFull ? 0.0f : motorforce * vereticallInput;
    if (braking)
    {
        currentbrakeForce = brakeForce;
        if (currentSpeed > 0.1f)
            for (const Ref<WheelCollider>& w : {frontWheel, backWheel})
                if (w) w->brakeTorque = currentbrakeForce;
    }
    else
    {
        // With neither pedal nor brake, rollingHold slows the wheels; with pedal input the brake
        // is released so that the motor does not work against it.
        currentbrakeForce = vereticallInput == 0.0f ? rollingHold : 0.0f;
        for (const Ref<WheelCollider>& w : {frontWheel, backWheel})
            if (w) w->brakeTorque = currentbrakeForce;
    }

    float v = glm::length(rb->velocity());
    if (float limit = BandLimit(v); limit >= 0.0f)
        maxSteeringAngle = LerpAngle(maxSteeringAngle, limit, speedteercontrolTime);
    // Closes a fixed share of the gap each step: with turnSmoothing 0.1 and a target of 20
    // degrees, 0 goes to 2, then 3.8.
    currentSteeringAngle += (maxSteeringAngle * horizontalInput - currentSteeringAngle) * std::clamp(turnSmoothing, 0.0f, 1.0f);
    if (frontWheel) frontWheel->steerAngle = currentSteeringAngle;
    targetlayingAngle = maxlayingAngle * -horizontalInput;

    Pose(frontWheel, frontWheeltransform);
    Pose(backWheel, backWheeltransform);
    if (SceneObject* h = handle.Get())
    {
        glm::vec3 e = h->transform.localEulerAngles();
        h->transform.SetLocalEulerAngles({e.x, currentSteeringAngle, e.z});
    }

    // Lean: the roll is set, not simulated.
    if (v < 1.0f)
        layingammount = LerpAngle(layingammount, 0.0f, 0.05f);
    else if (currentSteeringAngle > -0.5f && currentSteeringAngle < 0.5f)
        layingammount = LerpAngle(layingammount, 0.0f, leanSmoothing);
    else
    {
        layingammount = LerpAngle(layingammount, targetlayingAngle, leanSmoothing);
        glm::vec3 com = rb->centerOfMass();
        // Written only when the height differs, so the body is not given the same centre of mass
        // on every leaning step.
        if (std::abs(com.y - COG.y) > 1e-4f) rb->SetCenterOfMass({com.x, COG.y, com.z});
    }
    TwoWheelBalance::HoldRoll(transform(), *rb, layingammount);

    if (v > 5.0f) rb->AddForce(glm::vec3(0, -v, 0));
    // Standing still with no pedal and no brake, the bike rests on its stand:
    // two wheels in line would otherwise rock on their springs for ever.
    const bool standing = TwoWheelBalance::Stand(*rb, kStandSpeed, vereticallInput == 0.0f && !braking);

    frontGrounded = frontWheel && frontWheel->isGrounded();
    rearGrounded = backWheel && backWheel->isGrounded();
    Emit(fronttrail, frontGrounded);
    Emit(rearttrail, rearGrounded);

    float r = backWheel ? backWheel->radius : 0.0f;
    float rpm = backWheel ? backWheel->rpm() : 0.0f;
    // The sign follows the rear wheel's turning, so rolling back gives a negative speed; without a
    // rear wheel it is 0.
    currentSpeed = r * glm::pi<float>() * rpm * 60.0f / 1000.0f * 50.0f;
    // On its stand the wheels do not turn: the chassis settling on its springs
    // rocks the contact points, which the wheels would read as a slow roll
    // (enough to keep the drop-off points from counting the bike as stopped).
    if (standing) currentSpeed = 0.0f;

    if (currentSpeed > 0.1f)
        targetPitch = 0.5f + 1.5f * std::min(currentSpeed / 100.0f, 1.0f);
    else if (currentSpeed < -0.1f)
        targetPitch = 2.0f - 1.5f * std::min(std::abs(currentSpeed) / 100.0f, 1.0f);
    else
        targetPitch = 0.5f;
    // Eased so that the sound does not jump: a 0.02 s step closes a tenth of the gap, and the min
    // stops a long step from overshooting.
    pitch += (targetPitch - pitch) * std::min(5.0f * Time::fixedDeltaTime(), 1.0f);
    if (AudioSource* a = engineSound.Get()) a->SetPitch(pitch);
}
