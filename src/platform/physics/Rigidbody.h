#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque treat their vector.
enum class ForceMode
{
    Force,           ///< newtons, applied over the next fixed step
    Acceleration,    ///< m/s², applied over the next fixed step, mass ignored
    Impulse,         ///< newton-seconds, changes the velocity now
    VelocityChange,  ///< m/s, changes the velocity now, mass ignored
};

/// Axes a Rigidbody may not move along or turn about (bit flags).
enum class RigidbodyConstraints : uint32_t
{
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// A simulated body made of the colliders on its own object. Dynamic bodies
/// are moved by the world and write their pose back to the Transform after
/// every fixed step; kinematic bodies follow their Transform (or
/// MovePosition) and push dynamic ones. Setting the Transform of a dynamic
/// body teleports it and wakes it. Units: kilograms, metres, seconds, radians.
class Rigidbody : public Component
{
public:
    explicit Rigidbody(float mass = 1.0f);
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return bodyMass; }
    /// Mass in kilograms (> 0).
    void SetMass(float kg);
    bool isKinematic() const { return kinematic; }
    /// Kinematic bodies are moved by their Transform only and are not affected by forces.
    void SetKinematic(bool on);
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool on);
    float drag() const { return linearDrag; }
    float angularDrag() const { return angularDragValue; }
    /// Velocity damping: the fraction of velocity lost per second (0 – 1).
    void SetDrag(float perSecond);
    void SetAngularDrag(float perSecond);
    RigidbodyConstraints constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints c);
    /// Centre of mass in the object's local units (default: the object origin).
    glm::vec3 centerOfMass() const { return com; }
    void SetCenterOfMass(const glm::vec3& local);
    /// Centre of mass in world space, metres.
    glm::vec3 worldCenterOfMass() const;

    /// Linear velocity of the centre of mass, m/s (world).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    /// Angular velocity, rad/s about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    /// Velocity of a world point moving with the body, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Pushes the centre of mass (see ForceMode for units and timing). Wakes the body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point, which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    /// Turns the body (N·m for Force; see ForceMode).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    /// Puts the body to sleep now (it wakes on contact, teleport or force).
    void Sleep();
    void WakeUp();

    /// Moves a kinematic body to a world position at the next fixed step
    /// (pushing what is in the way); teleports a dynamic one.
    void MovePosition(const glm::vec3& position);
    /// Turns a kinematic body to a world rotation at the next fixed step.
    void MoveRotation(const glm::quat& rotation);

    /// True while the body is simulated (enabled, with at least one collider).
    bool isInWorld() const { return inWorld; }
    /// The colliders that make up the body's shape, in child order.
    const std::vector<Collider*>& parts() const { return partList; }

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    void ApplyMassProps();

    float bodyMass;
    bool kinematic = false;
    bool gravityOn = true;
    float linearDrag = 0.0f;
    float angularDragValue = 0.05f;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
    glm::vec3 com{0.0f};

    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool inWorld = false;
    bool triggerOnly = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> partList;
    std::optional<glm::vec3> pendingPosition;
    std::optional<glm::quat> pendingRotation;
    int syncedLayer = -1;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
};
