#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

/// Base of every collider. A collider takes part in the physics world while
/// it is enabled and its object is active in the hierarchy. With an enabled
/// Rigidbody on its object or an ancestor, it is a part of the nearest such
/// body's shape; otherwise it is static and follows its Transform (moves,
/// scale and layer changes are picked up at the start of each fixed step,
/// and wake the bodies around it). Re-parenting under or away from a body
/// takes effect when the collider is next enabled.
///
/// Triggers report overlaps and never push anything: after each fixed step
/// every component on both objects (enabled or not) gets OnTriggerEnter on
/// the first step of a touch, OnTriggerStay on each later one and
/// OnTriggerExit on the first step apart, or at once when either collider
/// is disabled, deactivated or destroyed. Objects being destroyed hear
/// nothing. Parts of one body never report each other.
class Collider : public Component
{
public:
    Collider();
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return trigger; }
    /// Makes the collider a trigger (overlaps only) or solid again.
    void SetTrigger(bool on);
    /// Offset of the shape from the object's origin, in the object's local units.
    glm::vec3 center() const { return centerOffset; }
    void SetCenter(const glm::vec3& c);
    /// The Rigidbody whose shape this collider is part of, or nullptr when static.
    Rigidbody* attachedRigidbody() const { return body; }
    /// True while the collider is registered with the physics world.
    bool isInWorld() const { return registered; }

protected:
    /// The shape for a world scale, in the collider's own frame (centre not applied).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    /// The character controller's capsule: kinematic, always upright, never part of a Rigidbody.
    virtual bool IsCharacter() const { return false; }
    /// Rebuilds the shape after a size change (call from the shape setters).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    bool trigger = false;
    glm::vec3 centerOffset{0.0f};

    PhysicsWorld* world = nullptr;
    bool registered = false;
    std::unique_ptr<btCollisionShape> shape;        ///< built for syncedScale
    std::unique_ptr<btCollisionObject> standalone;  ///< own object while not a body part
    bool standaloneInWorld = false;
    Rigidbody* body = nullptr;                      ///< owning body while a part
    /// Where a part sits in its body: position in the body object's local
    /// units, rotation, and this collider object's world scale.
    struct PartPose
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    PartPose part;
    int syncedLayer = -1;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
    uint64_t syncedStamp = 0;                       ///< the Transform's pose stamp when the pose was last read
    int sleepCountdown = 0;                         ///< steps a moved static stays awake
};
