#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "vehicles/IGetCurrentSpeed.h"

class AudioSource;
class KTInputController;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;

/// The van's controller: drive, brake and steering on its four wheels from
/// the scene's driving input, gears, the speed value, the visible wheels,
/// dust and the engine's pitch. Runs only while enabled (while the van is
/// driven). Main thread, per frame and per fixed step.
class KtVehicleController : public Component, public IGetCurrentSpeed
{
public:
    float motorForce = 50.0f;      ///< drive torque per unit of input, before the gear ratio, N·m
    float maxSteerAngle = 30.0f;   ///< degrees at full steering
    Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    Ref<SceneObject> frontLeftWheelTransform, frontRightWheelTransform, rearLeftWheelTransform, rearRightWheelTransform;
    Ref<SceneObject> centerOfMassObject;  ///< optional: its position becomes the centre of mass
    std::vector<Ref<WheelCollider>> wheelCollidersBrake;
    float brakeForce = 0.0f;       ///< brake torque while the brake is held
    float stoppingForce = 200.0f;  ///< brake torque while coasting
    std::vector<float> gearRatios{1.0f};
    float shiftThreshold = 5000.0f;  ///< up-shift limit for front-left rpm × ratio
    bool enable4x4 = false;
    Ref<ParticleSystem> frontLeftDustParticleSystem, frontRightDustParticleSystem, rearLeftDustParticleSystem,
        rearRightDustParticleSystem;
    Ref<AudioSource> engineAudioSource;
    bool enableParticles = false;
    /// With no pedal and at rest, the braked wheels hold with stoppingForce (no creeping).
    bool holdAtRest = false;
    /// Reverse stops pulling at this ground speed, km/h (forward is held by drag and gears).
    float reverseTopSpeed = 1000.0f;
    /// From this ground speed (m/s) grounded wheels raise dust whatever their slip; 0: slip only.
    float dustSpeed = 0.0f;
    /// Which driving input to read; found in the scene at start when unset.
    Ref<KTInputController> mobileInputController;

    void OnStart() override;
    /// Each boarding: the engine starts again half a second after the van first moves.
    void OnEnable() override;
    /// Brakes (brake pass, coasting pass) and wheel models.
    void OnUpdate() override;
    /// Drive, speed value, gears, torques, steering, wheel models, dust, pitch.
    void OnPhysicsStep() override;

    float GetSpeedKmph() override { return currentSpeedKmph; }
    int gear() const { return currentGear; }
    /// The engine pitch aimed for (follows the speed value).
    float enginePitch() const { return pitch; }
    /// The rigid body's speed, m/s.
    float BodySpeed() const;
    /// The ground speed along the van's heading, km/h (negative backwards).
    float GroundKmh() const;
    /// True when the dust systems are wanted this step (slip, locked braking, speed).
    bool WantsDust() const;
    /// From this ground speed (m/s) a wheel's slip raises dust.
    static constexpr float kDustRollingSpeed = 0.5f;
    /// The gear ratio of gear `g` (index clamped to the ratios).
    float Ratio(int g) const;

private:
    void UpdateWheelPoses();

    Rigidbody* rb = nullptr;
    int currentGear = 1;
    float stopSpeedThreshold = 1.0f;
    bool hasStartedMoving = false;
    bool engineStarted = false;
    float engineDelay = 0.5f;
    float currentSpeedKmph = 0.0f;
    float pitch = 0.5f;
};
