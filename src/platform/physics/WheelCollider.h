#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class PhysicsWorld;
class Rigidbody;

/// Where a wheel touches the ground, as of the last fixed step.
struct WheelHit
{
    glm::vec3 point{0.0f};        ///< contact point, world
    glm::vec3 normal{0.0f};       ///< ground normal (unit)
    glm::vec3 forwardDir{0.0f};   ///< rolling direction on the ground (unit)
    glm::vec3 sidewaysDir{0.0f};  ///< to the wheel's right on the ground (unit)
    float force = 0.0f;           ///< suspension force, newtons
    float forwardSlip = 0.0f;     ///< drive or brake force the tyre could not carry, as a fraction of its grip
    float sidewaysSlip = 0.0f;    ///< slip angle at the contact, radians (positive: sliding right)
    Collider* collider = nullptr;
};

/// A wheel under the nearest Rigidbody above it (the chassis). Every fixed
/// step, before the simulation step, one ray from the suspension top (this
/// object's position + `center`) down the object's -Y, `suspensionDistance`
/// + `radius` long, finds the ground (skipping triggers and the chassis).
/// A spring and damper push the chassis up at the wheel; the tyre pushes it
/// along the ground from motor torque, brake torque and sideways grip,
/// limited by a friction ellipse. Units: metres, newtons, N·m, degrees for
/// steering (positive turns right), revolutions per minute.
class WheelCollider : public Component
{
public:
    float radius = 0.4f;
    float suspensionDistance = 0.3f;   ///< travel of the suspension, metres
    float suspensionSpring = 35000.0f; ///< N per metre of compression
    float suspensionDamper = 4500.0f;  ///< N per m/s of compression speed
    float mass = 20.0f;                ///< wheel mass, for spinning in the air, kg
    float forwardFriction = 1.0f;      ///< grip along the rolling direction, × load
    float sidewaysFriction = 1.0f;     ///< grip across it, × load
    glm::vec3 center{0.0f};            ///< suspension top in local units
    float motorTorque = 0.0f;          ///< N·m, positive drives forward
    float brakeTorque = 0.0f;          ///< N·m, always opposes rolling
    float steerAngle = 0.0f;           ///< degrees about the object's up axis

    void OnEnable() override;
    void OnDisable() override;

    /// Rotation rate, revolutions per minute (positive rolling forward).
    float rpm() const { return spinRate * 60.0f / (2.0f * glm::pi<float>()); }
    bool isGrounded() const { return grounded; }
    /// The contact of the last fixed step; false when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// World position of the wheel centre and its rotation (steer and spin).
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// Compression of the suspension, metres (0 = fully extended).
    float compression() const { return squeeze; }
    /// The chassis this wheel pushes, or nullptr.
    Rigidbody* attachedRigidbody() const;

private:
    friend class PhysicsWorld;
    /// One fixed step of `dt` seconds: ray, suspension, tyre forces.
    void Simulate(float dt);

    PhysicsWorld* world = nullptr;
    bool grounded = false;
    WheelHit contact;
    float squeeze = 0.0f;
    float extension = 0.0f;  ///< from the suspension top to the wheel centre
    float spinRate = 0.0f;   ///< rad/s
    float spinAngle = 0.0f;  ///< rad
};
