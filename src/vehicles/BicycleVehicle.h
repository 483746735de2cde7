#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "vehicles/IGetCurrentSpeed.h"

class AudioSource;
class KTInputController;
class Rigidbody;
class SceneObject;
class TrailRenderer;
class WheelCollider;

/// The delivery bike's controller: drives the back wheel, brakes both,
/// narrows and smooths its steering with speed, turns the handlebar, leans
/// into turns by setting its roll each step, presses itself down at speed,
/// draws tyre trails while the wheels touch and pitches the engine with the
/// speed value. Runs only while enabled (while the bike is ridden).
class BicycleVehicle : public Component, public IGetCurrentSpeed
{
public:
    Ref<SceneObject> handle;
    glm::vec3 COG{0.0f};               ///< only y: centre-of-mass height while leaning
    float motorforce = 0.0f;           ///< back-wheel torque per unit of input
    float brakeForce = 0.0f;
    float currentSteeringAngle = 0.0f;
    float speedteercontrolTime = 0.05f;
    float maxSteeringAngle = 20.0f;
    float turnSmoothing = 0.2f;
    float maxlayingAngle = 45.0f;
    float targetlayingAngle = 0.0f;
    float layingammount = 0.0f;
    float leanSmoothing = 0.1f;
    Ref<WheelCollider> frontWheel, backWheel;
    Ref<SceneObject> frontWheeltransform, backWheeltransform;
    Ref<TrailRenderer> fronttrail, rearttrail;
    Ref<AudioSource> engineSound;
    float targetPitch = 0.5f;
    bool frontGrounded = false, rearGrounded = false;
    float currentSpeed = 0.0f;
    /// Brake torque on both wheels with neither pedal nor brake: coasting slows and rest holds.
    float rollingHold = 0.0f;
    /// Backing up (the brake held at rest) stops pulling at this ground speed, km/h.
    float reverseTopSpeed = 1000.0f;
    /// Which driving input to read; found in the scene at start when unset.
    Ref<KTInputController> inputController;

    void OnStart() override;
    /// Each boarding starts the engine loop; leaving stops it.
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    float GetSpeedKmph() override { return currentSpeed; }
    /// The steering limit of the speed band of `v` m/s, or a negative value on a band's edge.
    static float BandLimit(float v);
    /// Angle blend of `from` toward `to` by `t` (0..1), the difference folded into -180..180.
    static float LerpAngle(float from, float to, float t);
    float enginePitch() const { return pitch; }
    /// Below this ground speed (m/s), with no pedal and no brake, the bike stands still.
    static constexpr float kStandSpeed = 0.15f;

private:
    Rigidbody* rb = nullptr;
    float horizontalInput = 0.0f;
    float vereticallInput = 0.0f;
    bool braking = false;
    float currentbrakeForce = 0.0f;
    float pitch = 0.5f;
};
