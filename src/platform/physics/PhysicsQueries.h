#pragma once
// Query callbacks shared by the world, the character controller and the wheels.
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

class Collider;
class PhysicsWorld;
class Transform;

/// Whether a library object is a trigger (reports overlaps, never collides).
inline bool IsTriggerObject(const btCollisionObject* o)
{
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// Whether a library object belongs to an object at or under `root`.
bool IsUnder(const PhysicsWorld& world, const btCollisionObject* o, const Transform* root);

/// Nearest solid hit on a ray: layer mask, no triggers, nothing under
/// `ignoreUnder`, and no hit on a shape that contains the origin.
struct RayFilter : btCollisionWorld::ClosestRayResultCallback
{
    RayFilter(const PhysicsWorld& w, const btVector3& from, const btVector3& to, uint32_t layerMask,
              const Transform* ignore)
        : ClosestRayResultCallback(from, to), world(w), mask(layerMask), ignoreUnder(ignore)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

    const PhysicsWorld& world;
    uint32_t mask;
    const Transform* ignoreUnder;
    int childIndex = -1;
};

/// Nearest hit of a swept convex shape that the sweep moves into (contacts
/// it moves away from or slides along are ignored). Mask and triggers as above.
struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback
{
    SweepFilter(const btVector3& from, const btVector3& to, uint32_t layerMask, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), mask(layerMask), skip(self), direction((to - from).normalized())
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;

    uint32_t mask;
    const btCollisionObject* skip;
    btVector3 direction;
};

/// Touching or penetrating contacts of one query object against the world.
struct ContactCollector : btCollisionWorld::ContactResultCallback
{
    struct Contact
    {
        const btCollisionObject* other;
        int childIndex;
        btVector3 normal;  ///< unit, pointing from the other object towards the query object
        float distance;    ///< negative when penetrating
    };
    ContactCollector(const btCollisionObject& q, uint32_t layerMask, const btCollisionObject* self)
        : query(&q), mask(layerMask), skip(self)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                             const btCollisionObjectWrapper* w1, int partId1, int index1) override;

    const btCollisionObject* query;
    uint32_t mask;
    const btCollisionObject* skip;
    std::vector<Contact> contacts;
};
