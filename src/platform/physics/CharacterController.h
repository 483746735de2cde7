#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

/// Which sides of the capsule touched something during the last Move (bit flags).
enum class CollisionFlags : uint32_t
{
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag)
{
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

/// An upright capsule moved only by Move: it slides along what it hits,
/// climbs steps up to `stepOffset`, walks up slopes up to `slopeLimit` and
/// is blocked by steeper ones. Other bodies collide with it as with a
/// kinematic body; triggers see it as a collider. Disabling it takes it out
/// of the world. Units: metres, degrees, seconds (frame time).
class CharacterController : public Collider
{
public:
    explicit CharacterController(float radius = 0.5f, float height = 2.0f, const glm::vec3& center = glm::vec3(0.0f));

    float stepOffset = 0.3f;  ///< highest step climbed without jumping, metres
    float slopeLimit = 45.0f; ///< steepest walkable slope, degrees from level
    float skinWidth = 0.02f;  ///< gap kept between the capsule and what it touches, metres
    float minMoveDistance = 0.0f;  ///< moves shorter than this are ignored, metres

    float radius() const { return capsuleRadius; }
    float height() const { return capsuleHeight; }
    void SetRadius(float r);
    /// Total height, tip to tip, in local units.
    void SetHeight(float h);

    /// Moves by a world displacement (metres) with collide-and-slide, now.
    /// Sets isGrounded, collisionFlags and velocity (applied displacement / frame time).
    CollisionFlags Move(const glm::vec3& displacement);

    /// The capsule's bottom touched walkable ground during the last Move.
    bool isGrounded() const { return grounded; }
    CollisionFlags collisionFlags() const { return lastFlags; }
    /// Applied displacement of the last Move divided by its frame time, m/s.
    glm::vec3 velocity() const { return lastVelocity; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool IsCharacter() const override { return true; }

private:
    struct SweepResult;
    struct Pass;
    glm::vec3 Depenetrate(glm::vec3 p) const;
    bool Sweep(const glm::vec3& from, const glm::vec3& to, SweepResult& out) const;
    glm::vec3 Slide(glm::vec3 p, glm::vec3 delta, Pass& pass) const;
    glm::vec3 Descend(glm::vec3 p, float distance, bool probe, Pass& pass) const;
    glm::vec3 Attempt(const glm::vec3& start, const glm::vec3& motion, bool step, Pass& pass) const;
    bool Walkable(const glm::vec3& normal) const;
    float Backoff(const glm::vec3& dir, const glm::vec3& normal) const;
    float TopBelow(const glm::vec3& point, const glm::vec3& centre) const;
    glm::vec3 SurfaceNormal(const glm::vec3& point, const glm::vec3& sweepNormal, const glm::vec3& centre) const;

    float capsuleRadius;
    float capsuleHeight;
    bool grounded = false;
    CollisionFlags lastFlags = CollisionFlags::None;
    glm::vec3 lastVelocity{0.0f};
    uint32_t moveMask = 0xFFFFFFFFu;
};
