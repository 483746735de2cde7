/*
 * Drives one Bullet rigid body from a set of plain fields. Setters store a value, then
 * ApplyMassProps pushes the whole set into the library body; changes that touch its shape or its
 * kind go through PhysicsWorld::RebuildBody once the body is registered. Velocity and force calls
 * act on the library body directly, and kinematic bodies ignore them. MovePosition and
 * MoveRotation only leave a request in a field.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

// Bullet reads a mass of 0 as immovable, so zero and negative masses become 1e-6 kg.
Rigidbody::Rigidbody(float mass) : bodyMass(std::max(mass, 1e-6f))
{
    // The body keeps a raw pointer to this shape, so it is created first. The member order in the
    // class also destroys the body before the shape.
    compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(bodyMass, nullptr, compound.get(), btVector3(0, 0, 0));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(kOwnerRigidbody);
    body->setSleepingThresholds(0.05f, 0.05f);
    ApplyMassProps();
}

Rigidbody::~Rigidbody()
{
    // OnDisable does not reset world itself, so registered decides whether there is still
    // something to remove.
    if (world && registered) world->RemoveBody(*this);
}

void Rigidbody::OnEnable()
{
    world = &scene().Service<PhysicsWorld>();
    world->AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (world) world->RemoveBody(*this);
}

// Recomputes everything from the fields, so it can run again after any single change. The mass
// comes first, because the inertia tensor is derived from it.
void Rigidbody::ApplyMassProps()
{
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic)
    {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // setMassProps(0) marked it static: undone here
    }
    else
    {
        btVector3 inertia(0, 0, 0);
        // A lone part supplies its own exact inertia, while Bullet treats a compound as its
        // bounding box: a 1 kg sphere of radius 0.5 gives 0.1 alone but about 0.17 as a box.
        // Without parts, a tenth of the mass per axis stands in, since Bullet takes zero inertia
        // as unable to turn.
        if (partList.size() == 1)
            partList.front()->shape->calculateLocalInertia(bodyMass, inertia);
        else if (!partList.empty())
            compound->calculateLocalInertia(bodyMass, inertia);
        else
            inertia = btVector3(bodyMass, bodyMass, bodyMass) * 0.1f;
        body->setMassProps(bodyMass, inertia);
    }
    // Contacts are still found for such a body, but they push nothing.
    if (triggerOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();

    using RC = RigidbodyConstraints;
    // A factor of 0 cancels motion along that world axis; FreezePositionY alone gives (1, 0, 1).
    body->setLinearFactor(btVector3(HasFlag(frozen, RC::FreezePositionX) ? 0.0f : 1.0f,
                                    HasFlag(frozen, RC::FreezePositionY) ? 0.0f : 1.0f,
                                    HasFlag(frozen, RC::FreezePositionZ) ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3(HasFlag(frozen, RC::FreezeRotationX) ? 0.0f : 1.0f,
                                     HasFlag(frozen, RC::FreezeRotationY) ? 0.0f : 1.0f,
                                     HasFlag(frozen, RC::FreezeRotationZ) ? 0.0f : 1.0f));
    body->setDamping(linearDrag, angularDragValue);
    // Gravity is set per body, so world changes reach sleeping bodies too.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Until a world is known, the same default as the world's own gravity is used.
    glm::vec3 g = (gravityOn && world) ? world->gravity() : (gravityOn ? glm::vec3(0.0f, -9.81f, 0.0f) : glm::vec3(0.0f));
    body->setGravity(ToBt(g));
    // DISABLE_DEACTIVATION ignores ordinary state changes, so only the forced call can set a body
    // that turns dynamic back to normal sleeping.
    if (kinematic)
        body->forceActivationState(DISABLE_DEACTIVATION);
    else if (body->getActivationState() == DISABLE_DEACTIVATION)
        body->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::SetMass(float kg)
{
    bodyMass = std::max(kg, 1e-6f);
    ApplyMassProps();
}

void Rigidbody::SetKinematic(bool on)
{
    if (kinematic == on) return;
    kinematic = on;
    if (!on)
    {
        // A body released from kinematic control starts at rest, not with a velocity left over
        // from before.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (world && registered)
        world->RebuildBody(*this);  // the library sorts bodies when they are added
    else
        ApplyMassProps();
}

void Rigidbody::SetUseGravity(bool on)
{
    gravityOn = on;
    ApplyMassProps();
    // A sleeping body would otherwise hang in place after gravity is switched on.
    if (inWorld) body->activate(true);
}

void Rigidbody::SetDrag(float perSecond)
{
    linearDrag = std::clamp(perSecond, 0.0f, 1.0f);
    ApplyMassProps();
}

void Rigidbody::SetAngularDrag(float perSecond)
{
    angularDragValue = std::clamp(perSecond, 0.0f, 1.0f);
    ApplyMassProps();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c)
{
    frozen = c;
    ApplyMassProps();
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local)
{
    com = local;
    // Bullet puts a body's origin at its centre of mass, so moving the centre means placing the
    // child shapes anew. An unregistered body just keeps the value.
    if (world && registered) world->RebuildBody(*this);
}

glm::vec3 Rigidbody::worldCenterOfMass() const
{
    if (inWorld) return ToGlm(body->getCenterOfMassPosition());
    const Transform& t = transform();
    // Scale, then rotate, then translate: com (0, 1, 0) at scale 2 and position (0, 3, 0),
    // unrotated, gives (0, 5, 0).
    return t.position() + t.rotation() * (com * t.lossyScale());
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& v)
{
    if (kinematic) return;
    body->setLinearVelocity(ToBt(v));
    if (inWorld) body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& w)
{
    if (kinematic) return;
    body->setAngularVelocity(ToBt(w));
    if (inWorld) body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const
{
    // Adds the spin's share to the linear velocity: turning at (0, 2, 0) rad/s, a point 1 m along
    // x from the centre gains (0, 0, -2) m/s.
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (!inWorld || kinematic) return;
    body->activate(true);
    btVector3 f = ToBt(force);
    switch (mode)
    {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's later division: 2 m/s² on 3 kg is applied as 6 N.
    case ForceMode::Acceleration: body->applyCentralForce(f * bodyMass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(f * bodyMass); break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode)
{
    if (!inWorld || kinematic) return;
    body->activate(true);
    btVector3 f = ToBt(force);
    // Bullet expects the offset from the centre of mass in world axes, not the world point itself.
    btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode)
    {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * bodyMass, rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * bodyMass, rel); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode)
{
    if (!inWorld || kinematic) return;
    body->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode)
    {
    case ForceMode::Force: body->applyTorque(t); break;
    // Inverting the world inverse inertia gives the inertia tensor, which turns an angular
    // acceleration into the torque that causes it.
    case ForceMode::Acceleration: body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    // setAngularVelocity does not apply the angular factor, so it is multiplied in here to keep
    // frozen axes still.
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor()); break;
    }
}

bool Rigidbody::IsSleeping() const { return inWorld && body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep()
{
    if (!inWorld || kinematic) return;
    // Velocities are cleared so that the body does not resume its old motion when something wakes
    // it.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (inWorld) body->activate(true);
}

// Position and rotation are held separately, so either can be requested alone; a later call before
// the step replaces the earlier one.
void Rigidbody::MovePosition(const glm::vec3& position) { pendingPosition = position; }
void Rigidbody::MoveRotation(const glm::quat& rotation) { pendingRotation = rotation; }
