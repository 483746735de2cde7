/*
 * Filters the library's ray, sweep and contact tests and turns their results into Colliders. In
 * the callbacks, needsCollision first rejects whole objects by layer bit and trigger flag, then
 * addSingleResult judges single hits on the objects that pass. Raycast keeps one nearest hit
 * through RayFilter, while OverlapSphere gathers contacts through ContactCollector; both hand the
 * library object and a child index to ColliderOf to find the Collider.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace
{
constexpr float kFarthest = 1.0e5f;  // rays are cut here (the library wants finite ends)

bool PassesMask(const btBroadphaseProxy* proxy, uint32_t mask)
{
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}
}

// A body counts as a whole, by its Rigidbody's transform, so a part lying deeper in the hierarchy
// does not decide the answer. A null root excludes nothing.
bool IsUnder(const PhysicsWorld& world, const btCollisionObject* o, const Transform* root)
{
    if (!root) return false;
    const Transform* t = nullptr;
    if (o->getUserIndex() == kOwnerRigidbody)
        t = &static_cast<const Rigidbody*>(o->getUserPointer())->transform();
    else if (Collider* c = world.ColliderOf(o, -1))
        t = &c->transform();
    return t && (t == root || t->IsChildOf(*root));
}

bool RayFilter::needsCollision(btBroadphaseProxy* proxy) const
{
    if (!PassesMask(proxy, mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !IsTriggerObject(o) && !IsUnder(world, o, ignoreUnder);
}

btScalar RayFilter::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace)
{
    // Returning the current closest fraction leaves the ray's length as it was, so shapes further
    // along can still be hit.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;  // the origin is inside this shape
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
}

bool SweepFilter::needsCollision(btBroadphaseProxy* proxy) const
{
    if (!PassesMask(proxy, mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != skip && !IsTriggerObject(o);
}

btScalar SweepFilter::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace)
{
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A capsule gliding along a floor has normal (0,1,0) and direction (1,0,0): the dot product is
    // 0, so the floor is skipped. A wall with normal (-1,0,0) gives -1 and is kept.
    if (n.dot(direction) > -1e-3f) return m_closestHitFraction;  // moving away or along
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
}

bool ContactCollector::needsCollision(btBroadphaseProxy* proxy) const
{
    if (!PassesMask(proxy, mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != skip && o != query && !IsTriggerObject(o);
}

btScalar ContactCollector::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                           const btCollisionObjectWrapper* w1, int, int index1)
{
    // The library also reports points that are close but still apart; those have a positive
    // distance.
    if (cp.getDistance() > 0.0f) return 0.0f;
    // The normal on B points from B towards A.
    bool queryIsA = w0->getCollisionObject() == query;
    Contact c;
    c.other = queryIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    c.childIndex = queryIsA ? index1 : index0;
    c.normal = queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    c.distance = cp.getDistance();
    contacts.push_back(c);
    return 0.0f;
}

// ---- world queries ----

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, const Transform* ignoreUnder) const
{
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    glm::vec3 dir = direction / len;
    float reach = std::min(maxDistance, kFarthest);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * reach);
    RayFilter cb(*this, from, to, mask.value, ignoreUnder);
    bulletWorld->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = ToGlm(cb.m_hitPointWorld);
    btVector3 n = cb.m_hitNormalWorld;
    hit.normal = n.length2() > 0.0f ? ToGlm(n.normalized()) : -dir;
    // The fraction is of the cut ray, not of maxDistance: with an infinite maxDistance, reach is
    // 100000, so a fraction of 0.0001 means 10 m.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = ColliderOf(cb.m_collisionObject, cb.childIndex);
    return hit.collider != nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask) const
{
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    ContactCollector cb(probe, mask.value, nullptr);
    bulletWorld->contactTest(&probe, cb);
    // One collider can yield several contacts, and a body yields them for several parts, so the
    // list is searched before adding.
    for (auto& c : cb.contacts)
        if (Collider* col = ColliderOf(c.other, c.childIndex); col && std::find(out.begin(), out.end(), col) == out.end())
            out.push_back(col);
    return out;
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask) const
{
    return !OverlapSphere(center, radius, mask).empty();
}
