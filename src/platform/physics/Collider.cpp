/*
 * Passes enabling, disabling and property changes on to the scene's PhysicsWorld, which builds the
 * shapes; until the first OnEnable there is no world, so the setters only store values for
 * AddCollider to read later.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"

Collider::Collider() = default;

Collider::~Collider()
{
    if (world && registered) world->RemoveCollider(*this);
}

void Collider::OnEnable()
{
    world = &scene().Service<PhysicsWorld>();
    world->AddCollider(*this);
}

void Collider::OnDisable()
{
    if (world) world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool on)
{
    if (trigger == on) return;
    trigger = on;
    if (world) world->ColliderChanged(*this);
}

void Collider::SetCenter(const glm::vec3& c)
{
    centerOffset = c;
    if (world) world->ColliderChanged(*this);
}

void Collider::ShapeChanged()
{
    if (world) world->ColliderChanged(*this);
}
