#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

class Collider;
class PhysicsWorld;

/// Queries and settings of the current scene's physics world
/// (Scene::Current().Service<PhysicsWorld>()). Distances in metres.
class Physics
{
public:
    Physics() = delete;

    /// The current scene's world (made on first use).
    static PhysicsWorld& World();
    /// Nearest solid collider on the ray within `maxDistance`, on a layer in
    /// `mask`; triggers and colliders containing the origin are skipped.
    /// Fills `hit` (unit normal) and returns true on a hit. Static colliders
    /// are where they were at the last fixed step (PhysicsWorld::SyncTransforms
    /// brings moves in sooner).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                        RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything());
    /// Solid colliders touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask = LayerMask::Everything());
    /// Whether any solid collider touches the sphere.
    static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = LayerMask::Everything());
    /// Gravity, m/s².
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};
