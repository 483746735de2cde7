/*
 * Forwards queries and gravity settings to the PhysicsWorld service of whichever scene is current
 * at the moment of the call; no world is cached here, so a change of scene takes effect on the
 * next call.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

PhysicsWorld& Physics::World() { return Scene::Current().Service<PhysicsWorld>(); }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit)
{
    return World().Raycast(origin, direction, maxDistance, mask, hit);
}

// Puts the output before distance and mask, so that both can be left to their defaults.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask)
{
    return World().Raycast(origin, direction, maxDistance, mask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask)
{
    return World().OverlapSphere(center, radius, mask);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, LayerMask mask)
{
    return World().CheckSphere(center, radius, mask);
}

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }
