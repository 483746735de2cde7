/*
 * Drives a four-wheeled vehicle by turning the scene's driving input into motor, brake and
 * steering values on its wheel colliders. Work is split: the frame update sets centre of mass and
 * brake torque, while the physics step computes the speed value, picks the gear and sets motor
 * torque and steering. The two share currentSpeedKmph, so braking decisions use the value left by
 * the latest physics step. That value comes from wheel spin, whereas the reverse limit and the
 * dust tests use the rigid body's velocity.
 */
#include "vehicles/KtVehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "vehicles/KTInputController.h"

namespace
{
void Pose(const Ref<WheelCollider>& wheel, const Ref<SceneObject>& model, bool mirrored)
{
    if (!wheel || !model) return;
    glm::vec3 p;
    glm::quat q;
    wheel->GetWorldPose(p, q);
    // One wheel model serves both sides: the right-hand ones are turned about their own up axis.
    if (mirrored) q = q * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    model->transform.SetPositionAndRotation(p, q);
}

// A missing wheel or one without ground contact counts as not slipping, since there is no hit to
// read. The sign is dropped, so slip in either direction counts.
bool Slipping(const Ref<WheelCollider>& w, bool sideways)
{
    WheelHit hit;
    if (!w || !w->GetGroundHit(hit)) return false;
    return (sideways ? std::abs(hit.sidewaysSlip) : std::abs(hit.forwardSlip)) > 0.1f;
}

// Detects a locked wheel: on the ground, under brake torque, yet turning at less than one
// revolution per minute either way.
bool Braking(const Ref<WheelCollider>& w)
{
    return w && w->isGrounded() && std::abs(w->rpm()) < 1.0f && w->brakeTorque > 0.0f;
}
}

void KtVehicleController::OnStart()
{
    rb = GetComponent<Rigidbody>();
    if (!mobileInputController) mobileInputController = scene().FindObjectOfType<KTInputController>();
}

float KtVehicleController::BodySpeed() const { return rb ? glm::length(rb->velocity()) : 0.0f; }

// The dot product keeps only the motion along the heading: 10 m/s straight ahead gives 36, the
// same speed purely sideways gives 0.
float KtVehicleController::GroundKmh() const
{
    return rb ? glm::dot(rb->velocity(), transform().forward()) * 3.6f : 0.0f;
}

void KtVehicleController::OnEnable()
{
    hasStartedMoving = false;
    engineStarted = false;
    engineDelay = 0.5f;
}

// Gears count from 1, the list from 0. With three ratios, gear 1 reads index 0 and gear 5 is
// clamped to index 2. The empty check must come first, because the clamp would otherwise get an
// upper bound of -1.
float KtVehicleController::Ratio(int g) const
{
    if (gearRatios.empty()) return 1.0f;
    int i = std::clamp(g - 1, 0, static_cast<int>(gearRatios.size()) - 1);
    return gearRatios[static_cast<size_t>(i)];
}

void KtVehicleController::OnUpdate()
{
    if (rb && centerOfMassObject)
    {
        glm::vec3 local = transform().InverseTransformPoint(centerOfMassObject->transform.position());
        // The body is written to only when the marker has shifted by more than 0.1 mm in local
        // space, so rounding noise doesn't reset it every frame.
        if (glm::length(local - rb->centerOfMass()) > 1e-4f) rb->SetCenterOfMass(local);
    }
    KTInputController* in = mobileInputController.Get();
    bool brakeHeld = in && in->IsBraking();
    for (const Ref<WheelCollider>& w : wheelCollidersBrake)
    {
        if (!w) continue;
        if (brakeHeld)
            w->brakeTorque = brakeForce;
        else if (currentSpeedKmph > 0.1f)
            w->brakeTorque = 0.0f;
    }
    // Coasting: with the accelerate pedal up the moving van slows by itself.
    // Any source of the pedal counts (the on-screen one, keys, a controller's
    // trigger), or key and trigger driving would run against the coasting brake.
    bool pedal = (in && in->IsAccelerateButtonPressed()) || (in && in->GetVerticalInput() > 0.0f);
    bool coast = !pedal && currentSpeedKmph > 0.1f;
    // Can't be true together with coasting, which needs a speed value above 0.1. Reverse input
    // also rules it out, so the hold doesn't work against backing away from rest.
    bool hold = holdAtRest && !brakeHeld && in && in->GetVerticalInput() == 0.0f && std::abs(currentSpeedKmph) <= 0.1f;
    if (coast || hold)
        for (const Ref<WheelCollider>& w : wheelCollidersBrake)
            if (w) w->brakeTorque = stoppingForce;
    UpdateWheelPoses();

    // The engine starts half a second after the van first moved.
    if (hasStartedMoving && !engineStarted)
    {
        engineDelay -= Time::deltaTime();
        if (engineDelay <= 0.0f)
        {
            engineStarted = true;
            if (AudioSource* a = engineAudioSource.Get()) a->Play();
        }
    }
}

void KtVehicleController::OnPhysicsStep()
{
    KTInputController* in = mobileInputController.Get();
    float drive = in ? in->GetVerticalInput() * motorForce : 0.0f;
    // Backing up pulls no faster than its limit.
    if (drive < 0.0f && GroundKmh() <= -reverseTopSpeed) drive = 0.0f;
    float steer = in ? in->GetHorizontalInput() * maxSteerAngle : 0.0f;
    float rpm = frontLeftWheel ? frontLeftWheel->rpm() : 0.0f;
    float radius = frontLeftWheel ? frontLeftWheel->radius : 0.0f;
    // Read from the front-left wheel alone: negative when it spins backwards, 0 when the wheel is
    // missing.
    currentSpeedKmph = radius * glm::pi<float>() * rpm * 60.0f / 1000.0f;
    Log::DebugF("Current Speed: {} Kmph", currentSpeedKmph);

    int count = static_cast<int>(gearRatios.size());
    // At most one shift per physics step, so dropping from gear 3 to 1 takes two. Backward spin
    // makes the product negative, so with positive ratios and threshold reversing never shifts up.
    if (rpm * Ratio(currentGear) > shiftThreshold && currentGear < count)
        ++currentGear;
    else if (currentSpeedKmph < stopSpeedThreshold && currentGear >= 2)
        --currentGear;

    float torque = drive * Ratio(currentGear);
    if (frontLeftWheel) frontLeftWheel->motorTorque = torque;
    if (frontRightWheel) frontRightWheel->motorTorque = torque;
    // Zero is written explicitly, so switching enable4x4 off while driving releases the rear
    // wheels on the next step.
    if (rearLeftWheel) rearLeftWheel->motorTorque = enable4x4 ? torque : 0.0f;
    if (rearRightWheel) rearRightWheel->motorTorque = enable4x4 ? torque : 0.0f;
    if (frontLeftWheel) frontLeftWheel->steerAngle = steer;
    if (frontRightWheel) frontRightWheel->steerAngle = steer;
    UpdateWheelPoses();

    if (enableParticles)
    {
        bool want = WantsDust();
        for (const Ref<ParticleSystem>& p : {frontLeftDustParticleSystem, frontRightDustParticleSystem,
                                              rearLeftDustParticleSystem, rearRightDustParticleSystem})
        {
            ParticleSystem* ps = p.Get();
            if (!ps) continue;
            // Acts only when the wanted state differs from the current one, so a running system
            // isn't restarted each step.
            if (want && !ps->isPlaying())
                ps->Play();
            else if (!want && ps->isPlaying())
                ps->Stop();
        }
    }

    float target = (currentSpeedKmph > 0.1f || currentSpeedKmph < -0.1f)
                       ? 0.5f + 1.5f * std::min(std::abs(currentSpeedKmph) / 100.0f, 1.0f)
                       : 0.5f;
    // Closes part of the gap each step. At a speed value of 50 the target is 1.25; with a 0.02 s
    // step a pitch of 0.5 moves a tenth of the way, to 0.575. The cap at 1 prevents overshoot on
    // long steps.
    pitch += (target - pitch) * std::min(5.0f * Time::fixedDeltaTime(), 1.0f);
    if (AudioSource* a = engineAudioSource.Get()) a->SetPitch(pitch);
    if (!hasStartedMoving && currentSpeedKmph != 0.1f) hasStartedMoving = true;
}

bool KtVehicleController::WantsDust() const
{
    bool moving = BodySpeed() > 0.1f;
    // A slip angle means nothing at a standstill (the contact barely creeps): slips count once it rolls.
    bool rolling = BodySpeed() > kDustRollingSpeed;
    bool fast = dustSpeed > 0.0f && BodySpeed() > dustSpeed;
    // One qualifying wheel is enough, and the answer switches all four dust systems together. At
    // 0.3 m/s a locked wheel raises dust but slip doesn't.
    for (const Ref<WheelCollider>& w : {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel})
        if ((rolling && (Slipping(w, true) || Slipping(w, false))) || (moving && Braking(w)) || (fast && w && w->isGrounded()))
            return true;
    return false;
}

void KtVehicleController::UpdateWheelPoses()
{
    Pose(frontLeftWheel, frontLeftWheelTransform, false);
    Pose(frontRightWheel, frontRightWheelTransform, true);
    Pose(rearLeftWheel, rearLeftWheelTransform, false);
    Pose(rearRightWheel, rearRightWheelTransform, true);
}
