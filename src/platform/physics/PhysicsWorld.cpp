/*
 * Keeps the library's collision world in step with the scene's transforms and reports trigger
 * overlaps. A collider is either a part of a Rigidbody's compound shape or a standalone object,
 * and membership changes move it between the two through RebuildBody, DetachBody, InsertStandalone
 * and EjectStandalone. In each fixed step, transforms are pushed in, the wheels and the library
 * run, body poses are written back, and touching trigger pairs go to the tracker. The synced
 * fields remember the last pose exchanged, which is how a move made by game code is told from one
 * made by the simulation.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace
{
// Keeps the bit shifts and layerMasks lookups in range. A bad layer becomes 0, not the nearest
// valid one: both -1 and 40 give 0.
int ClampLayer(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

template <class T>
void EraseValue(std::vector<T*>& v, T* x)
{
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

struct WakeCallback : btBroadphaseAabbCallback
{
    // Returning true lets the search go on to the next object in the box.
    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o && !o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
};

// Static solid colliders never need each other: keep such pairs out of the
// broadphase entirely (a moved static trigger still meets static colliders).
struct PairFilter : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        // Installing a filter callback replaces the library's own group and mask test, so it has
        // to be repeated here. Both sides must accept each other.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject() && !IsTriggerObject(a) && !IsTriggerObject(b));
    }
};

// The centre is scaled, then rotated, then added to the position. With position (1,0,0), scale 2,
// centre (0,1,0) and a quarter turn about z, the offset (0,2,0) becomes (-2,0,0) and the shape
// sits at (-1,0,0). An upright shape still gets this rotated offset; only its own orientation
// stays level.
btTransform PoseOf(const Collider& c, const glm::vec3& scale, bool upright)
{
    const Transform& t = c.transform();
    glm::quat r = t.rotation();
    glm::vec3 p = t.position() + r * (c.center() * scale);
    return ToBt(p, upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : r);
}
}

PhysicsWorld::PhysicsWorld(Scene& owner) : ownerScene(&owner)
{
    layerMasks.fill(0xFFFFFFFFu);
    // The library world keeps raw pointers to the configuration, dispatcher, broadphase and
    // solver, so they have to outlive it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    bulletWorld = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    bulletWorld->setGravity(ToBt(gravityVector));
    // The step then refreshes the bounds of active objects only, which spares the many sleeping
    // static ones. Code that moves an object outside the step must therefore call updateSingleAabb
    // itself.
    bulletWorld->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>();
    bulletWorld->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    owner.AddFrameHook(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld()
{
    // Normally every collider has left with its object; detach any stragglers.
    triggers.Clear();
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies))
    {
        if (rb->inWorld) bulletWorld->removeRigidBody(rb->body.get());
        rb->inWorld = false;
        rb->registered = false;
        rb->world = nullptr;
    }
    for (Collider* c : std::vector<Collider*>(colliders))
    {
        if (c->standaloneInWorld) bulletWorld->removeCollisionObject(c->standalone.get());
        c->standaloneInWorld = false;
        c->registered = false;
        c->body = nullptr;
        // With no world set, the collider's later OnDisable and destructor do not call back into
        // this destroyed object.
        c->world = nullptr;
    }
    for (WheelCollider* w : wheels) w->world = nullptr;
}

// ---- settings ----

void PhysicsWorld::SetGravity(const glm::vec3& g)
{
    gravityVector = g;
    bulletWorld->setGravity(ToBt(g));
    for (Rigidbody* rb : bodies)
    {
        rb->ApplyMassProps();
        // A sleeping body would otherwise stay where it rests, even if the new gravity pulled it
        // another way.
        if (rb->inWorld) rb->body->activate(true);
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // The table is kept symmetric because PairFilter needs both sides to agree. Turning off 3 and
    // 5 clears bit 5 in layerMasks[3] and bit 3 in layerMasks[5].
    auto set = [&](int x, int y) {
        if (collide)
            layerMasks[static_cast<size_t>(x)] |= 1u << y;
        else
            layerMasks[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Objects already in the world carry the mask they were inserted with, so they must be
    // inserted again.
    RefilterAll();
}

void PhysicsWorld::SetLayerCollision(const std::string& a, const std::string& b, bool collide)
{
    int la = ownerScene->layers.NameToLayer(a);
    int lb = ownerScene->layers.NameToLayer(b);
    // If either name gives a negative index, the call changes nothing.
    if (la >= 0 && lb >= 0) SetLayerCollision(la, lb, collide);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const { return LayerMask(layerMasks[static_cast<size_t>(ClampLayer(layer))]); }

// ---- membership ----

void PhysicsWorld::InsertObject(btCollisionObject& o, int layer, bool isBody)
{
    layer = ClampLayer(layer);
    // The group is the layer's single bit and the mask is the set of layers it meets: layer 3 gets
    // group 8 and layerMasks[3]. The query filters test this same group bit against a LayerMask.
    int group = static_cast<int>(1u << layer);
    int mask = static_cast<int>(layerMasks[static_cast<size_t>(layer)]);
    if (isBody)
        bulletWorld->addRigidBody(static_cast<btRigidBody*>(&o), group, mask);
    else
        bulletWorld->addCollisionObject(&o, group, mask);
    bulletWorld->updateSingleAabb(&o);
}

void PhysicsWorld::EjectObject(btCollisionObject& o, bool isBody)
{
    // Must come before the removal, which takes away the broadphase handle that WakeAround needs.
    // Without the wake, a body asleep on a removed floor would stay hanging in the air.
    WakeAround(o);
    if (isBody)
        bulletWorld->removeRigidBody(static_cast<btRigidBody*>(&o));
    else
        bulletWorld->removeCollisionObject(&o);
}

void PhysicsWorld::WakeAround(const btCollisionObject& o)
{
    // An object that has no shape or is not in the broadphase wakes nothing.
    if (!o.getCollisionShape() || !o.getBroadphaseHandle()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // Resting bodies may sit a small gap away from the surface, so the box is grown by 5 cm on
    // each side.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    WakeCallback cb;
    broadphase->aabbTest(lo - pad, hi + pad, cb);
}

// Walks the hierarchy afresh on each call, starting at the collider's own object, and passes over
// bodies that are not registered. It therefore gives an answer even where c.body is null, as for a
// trigger that keeps its own object beside a solid body.
Rigidbody* PhysicsWorld::BodyFor(const Collider& c) const
{
    if (c.IsCharacter()) return nullptr;
    // The nearest simulated Rigidbody on the collider's object or above it.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->registered) return rb;
    return nullptr;
}

Collider::PartPose PhysicsWorld::PoseInBody(const Rigidbody& rb, const Collider& c)
{
    // Composed from local poses only, so it stays bit-identical while the body moves.
    glm::vec3 p = c.center();
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* t = &c.transform(); t && t != &rb.transform(); t = t->parent())
    {
        // Climbs one level at a time, from the collider's object up to but not including the
        // body's. A child at (0,1,0) with scale 2 and centre (0,0.5,0) gives (0,1,0) + (0,1,0) =
        // (0,2,0). The body's own scale is left out here and applied in RebuildBody.
        p = t->localPosition() + t->localRotation() * (t->localScale() * p);
        r = t->localRotation() * r;
    }
    return {p, r, c.transform().lossyScale()};
}

void PhysicsWorld::AddCollider(Collider& c)
{
    if (c.registered) return;
    c.world = this;
    // Set before the rebuild, which gathers registered colliders only.
    c.registered = true;
    colliders.push_back(&c);
    if (Rigidbody* rb = BodyFor(c))
        RebuildBody(*rb);
    else
        InsertStandalone(c);
}

void PhysicsWorld::RemoveCollider(Collider& c)
{
    if (!c.registered) return;
    triggers.Forget(c);
    if (!c.registered) return;  // a callback removed it already
    // Cleared before the rebuild, so that RebuildBody leaves this collider out of the new
    // compound.
    c.registered = false;
    EraseValue(colliders, &c);
    if (Rigidbody* rb = c.body)
        RebuildBody(*rb);
    else
        EjectStandalone(c);
}

void PhysicsWorld::ColliderChanged(Collider& c)
{
    if (!c.registered) return;
    if (Rigidbody* rb = c.body ? c.body : BodyFor(c))
    {
        RebuildBody(*rb);
        return;
    }
    EjectStandalone(c);
    InsertStandalone(c);
}

void PhysicsWorld::InsertStandalone(Collider& c)
{
    if (c.standaloneInWorld) return;
    Transform& t = c.transform();
    // These copies are what SyncStandalone compares against later, so they must describe the pose
    // and scale the object is built with here.
    c.syncedScale = t.lossyScale();
    c.syncedPosition = t.position();
    c.syncedRotation = t.rotation();
    c.syncedStamp = t.poseStamp();
    c.syncedLayer = c.gameObject().layer;
    c.shape = c.MakeShape(c.syncedScale);
    if (!c.standalone) c.standalone = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.standalone;
    o.setCollisionShape(c.shape.get());
    o.setWorldTransform(PoseOf(c, c.syncedScale, c.IsCharacter()));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    o.setUserPointer(&c);
    o.setUserIndex(kOwnerCollider);
    // Triggers are marked by the no-contact-response flag, which is the one IsTriggerObject reads
    // in the filters and in Step.
    int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= c.IsCharacter() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    if (c.IsCharacter())
        o.forceActivationState(DISABLE_DEACTIVATION);
    else
    {
        // Awake for a couple of steps so that overlaps with sleeping bodies are found.
        o.forceActivationState(ACTIVE_TAG);
        c.sleepCountdown = 2;
    }
    InsertObject(o, c.syncedLayer, false);
    c.standaloneInWorld = true;
    WakeAround(o);
}

void PhysicsWorld::EjectStandalone(Collider& c)
{
    if (!c.standaloneInWorld) return;
    EjectObject(*c.standalone, false);
    c.standaloneInWorld = false;
}

void PhysicsWorld::AddBody(Rigidbody& rb)
{
    if (rb.registered) return;
    rb.world = this;
    rb.registered = true;
    bodies.push_back(&rb);
    // Colliders below it may have been parts of a body further up: take them over.
    std::vector<Rigidbody*> outer;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->body && c->body != &rb && std::find(outer.begin(), outer.end(), c->body) == outer.end())
            outer.push_back(c->body);
    // The outer bodies let go first, because RebuildBody replaces the shapes their compounds still
    // point to. A later detach of an outer body would also clear the body pointer of colliders
    // that now belong to rb.
    for (Rigidbody* o : outer) DetachBody(*o);
    RebuildBody(rb);
    for (Rigidbody* o : outer) RebuildBody(*o);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb)
{
    if (!rb.registered) return;
    DetachBody(rb);
    // From here on BodyFor passes over rb, so the loop below finds the next body further up or
    // none.
    rb.registered = false;
    EraseValue(bodies, &rb);
    // Its colliders join a body further up, or stay in the world as static ones.
    std::vector<Rigidbody*> outer;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    {
        // After the detach, former parts have neither a body nor an object in the world. Triggers
        // that already had their own object simply keep it.
        if (!c->registered || c->body || c->standaloneInWorld) continue;
        if (Rigidbody* o = BodyFor(*c))
        {
            if (std::find(outer.begin(), outer.end(), o) == outer.end()) outer.push_back(o);
        }
        else
            InsertStandalone(*c);
    }
    for (Rigidbody* o : outer) RebuildBody(*o);
}

// Leaves the body out of the world with an empty compound, and its former parts owned by no body.
// The caller must then rebuild the body or place those colliders elsewhere. Ejecting comes first,
// while the compound still has the extent needed to wake the neighbours.
void PhysicsWorld::DetachBody(Rigidbody& rb)
{
    if (rb.inWorld) EjectObject(*rb.body, true);
    rb.inWorld = false;
    while (rb.compound->getNumChildShapes() > 0) rb.compound->removeChildShapeByIndex(rb.compound->getNumChildShapes() - 1);
    for (Collider* p : rb.partList) p->body = nullptr;
    rb.partList.clear();
}

// Builds the compound from scratch out of the colliders that belong to this body now. It is used
// for membership, layer, scale and part pose changes alike, and leaves the body out of the world
// when it has no colliders.
void PhysicsWorld::RebuildBody(Rigidbody& rb)
{
    btVector3 linear = rb.body->getLinearVelocity();
    btVector3 angular = rb.body->getAngularVelocity();
    // Read before DetachBody, whose wake of the surroundings also reaches this body while it is
    // still in the broadphase.
    bool wasSleeping = rb.inWorld && rb.body->getActivationState() == ISLAND_SLEEPING;
    DetachBody(rb);
    if (!rb.registered) return;

    std::vector<Collider*> solids, trigs;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->registered && BodyFor(*c) == &rb) (c->isTrigger() ? trigs : solids).push_back(c);
    // Triggers beside solid colliders keep objects of their own that follow the body.
    if (!solids.empty())
        for (Collider* c : trigs) InsertStandalone(*c);
    // A body that has only triggers uses them as its shape and so still takes part in the world;
    // as soon as it has one solid collider, only solids go into the compound.
    std::vector<Collider*>& use = solids.empty() ? trigs : solids;
    rb.triggerOnly = solids.empty();
    if (use.empty()) return;

    Transform& t = rb.transform();
    glm::vec3 scale = t.lossyScale();
    rb.syncedScale = scale;
    for (Collider* c : use)
    {
        // The standalone object points to c->shape, so it has to leave the world before that shape
        // is replaced below.
        EjectStandalone(*c);
        c->body = &rb;
        c->part = PoseInBody(rb, *c);
        c->shape = c->MakeShape(c->part.scale);
        // The library takes a body's origin as its centre of mass, so parts are placed relative to
        // com. With com (0,-0.5,0), scale 2 and a part at the body's origin, the child sits at
        // (0,1,0).
        btTransform local(ToBt(c->part.rotation), ToBt((c->part.position - rb.com) * scale));
        rb.compound->addChildShape(local, c->shape.get());
    }
    // The list has the same order as the compound's children; ColliderOf relies on this to turn a
    // child index into a Collider.
    rb.partList = use;
    rb.body->setCollisionShape(rb.compound.get());
    rb.ApplyMassProps();

    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    // Continuing that example, an object at height 3 without rotation puts the library body at 3 -
    // 1 = 2, and its child shape back at 3.
    rb.body->setCenterOfMassTransform(ToBt(pos + rot * (rb.com * scale), rot));
    rb.syncedPosition = pos;
    rb.syncedRotation = rot;
    rb.syncedLayer = rb.gameObject().layer;
    if (!rb.kinematic)
    {
        rb.body->setLinearVelocity(linear);
        rb.body->setAngularVelocity(angular);
    }
    InsertObject(*rb.body, rb.syncedLayer, true);
    rb.inWorld = true;
    // Returns a body that was at rest to sleep, so a rebuild alone does not set it moving. The
    // neighbours woken by the detach stay awake.
    if (wasSleeping && !rb.kinematic) rb.body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::RefilterAll()
{
    for (Collider* c : colliders)
        if (c->standaloneInWorld)
        {
            // Removed directly rather than through EjectObject: the object comes straight back at
            // the same pose, so its surroundings need no wake for losing it.
            bulletWorld->removeCollisionObject(c->standalone.get());
            InsertObject(*c->standalone, c->syncedLayer, false);
            c->standalone->activate(true);
            c->sleepCountdown = 2;
        }
    for (Rigidbody* rb : bodies)
        if (rb->inWorld)
        {
            bulletWorld->removeRigidBody(rb->body.get());
            InsertObject(*rb->body, rb->syncedLayer, true);
        }
}

void PhysicsWorld::AddWheel(WheelCollider& w)
{
    if (std::find(wheels.begin(), wheels.end(), &w) == wheels.end()) wheels.push_back(&w);
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) { EraseValue(wheels, &w); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const
{
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kOwnerRigidbody)
    {
        auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
        const auto& parts = rb->partList;
        if (parts.empty()) return nullptr;
        // An index outside the list, including the -1 callers pass when they have none, falls
        // through to the first part.
        if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[static_cast<size_t>(childIndex)];
        return parts.front();
    }
    return nullptr;
}

// ---- the step ----

void PhysicsWorld::SyncStandalone(Collider& c, bool stepping)
{
    if (!c.standaloneInWorld) return;
    btCollisionObject& o = *c.standalone;
    Transform& t = c.transform();
    if (c.gameObject().layer != c.syncedLayer)
    {
        // Checked ahead of the pose stamp, since the early return below would miss a layer change
        // on a collider that stays still. Reinserting is what gives the object its new group and
        // mask.
        bulletWorld->removeCollisionObject(&o);
        c.syncedLayer = c.gameObject().layer;
        InsertObject(o, c.syncedLayer, false);
    }
    // Most colliders without a body never move (shelved products, fixtures):
    // their pose is read again only when their transform says it may have changed.
    bool unmoved = t.poseStamp() == c.syncedStamp;
    if (unmoved)
    {
        // Counts fixed steps only, so extra SyncTransforms calls do not shorten the wait. A
        // collider moved during a step's sync gets 2, simulates awake in that step and the next,
        // and is put to sleep at the sync after that.
        if (stepping && !c.IsCharacter() && c.sleepCountdown > 0 && --c.sleepCountdown == 0)
            o.forceActivationState(ISLAND_SLEEPING);
        return;
    }
    glm::vec3 scale = t.lossyScale();
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    c.syncedStamp = t.poseStamp();
    bool moved = false;
    if (scale != c.syncedScale)
    {
        c.syncedScale = scale;
        c.shape = c.MakeShape(scale);
        o.setCollisionShape(c.shape.get());
        moved = true;
    }
    // A changed stamp does not prove a changed pose, so the values are compared before anything is
    // woken.
    if (moved || pos != c.syncedPosition || rot != c.syncedRotation)
    {
        WakeAround(o);  // what rested against the old pose
        c.syncedPosition = pos;
        c.syncedRotation = rot;
        o.setWorldTransform(PoseOf(c, scale, c.IsCharacter()));
        bulletWorld->updateSingleAabb(&o);
        if (!c.IsCharacter())
        {
            o.forceActivationState(ACTIVE_TAG);
            c.sleepCountdown = 2;
        }
        // The second wake covers bodies near the new pose, which the first one may not have
        // reached.
        WakeAround(o);
    }
    else if (stepping && !c.IsCharacter() && c.sleepCountdown > 0 && --c.sleepCountdown == 0)
        o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::SyncBody(Rigidbody& rb)
{
    if (!rb.inWorld) return;
    Transform& t = rb.transform();
    // Part offsets include the body's scale and the layer is fixed at insertion, so a change of
    // either needs a full rebuild.
    if (rb.gameObject().layer != rb.syncedLayer || t.lossyScale() != rb.syncedScale)
    {
        RebuildBody(rb);
        if (!rb.inWorld) return;
    }
    // Colliders that moved or were scaled relative to the body reshape it.
    for (Collider* c : rb.partList)
    {
        Collider::PartPose now = PoseInBody(rb, *c);
        if (now.position != c->part.position || now.rotation != c->part.rotation || now.scale != c->part.scale)
        {
            // This refreshes all parts and replaces the partList being looped over, so the loop
            // must not continue afterwards.
            RebuildBody(rb);
            if (!rb.inWorld) return;
            break;
        }
    }
    bool pending = rb.pendingPosition || rb.pendingRotation;
    if (pending)
    {
        // A request for only one of the two keeps the other as it is: a pending position alone
        // leaves the current rotation.
        t.SetPositionAndRotation(rb.pendingPosition.value_or(t.position()), rb.pendingRotation.value_or(t.rotation()));
        rb.pendingPosition.reset();
        rb.pendingRotation.reset();
    }
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    // WriteBack stores the pose it wrote, so a body moved only by the simulation matches here and
    // is left alone.
    if (pos == rb.syncedPosition && rot == rb.syncedRotation) return;
    btTransform pose = ToBt(pos + rot * (rb.com * rb.syncedScale), rot);
    if (rb.kinematic && pending)
        rb.body->setWorldTransform(pose);  // moved: the step gives it the velocity of the move
    else
    {
        rb.body->setCenterOfMassTransform(pose);  // teleported
        rb.body->activate(true);
    }
    bulletWorld->updateSingleAabb(rb.body.get());
    rb.syncedPosition = pos;
    rb.syncedRotation = rot;
}

void PhysicsWorld::WriteBack(Rigidbody& rb)
{
    // Kinematic bodies follow their Transform instead of driving it, and a sleeping body has no
    // new pose to hand over.
    if (!rb.inWorld || rb.kinematic || !rb.body->isActive()) return;
    const btTransform& pose = rb.body->getCenterOfMassTransform();
    glm::quat rot = ToGlm(pose.getRotation());
    // Undoes the centre of mass shift made in RebuildBody: a library origin at height 2 with com
    // (0,-0.5,0) and scale 2 gives 2 + 1 = 3.
    glm::vec3 origin = ToGlm(pose.getOrigin()) - rot * (rb.com * rb.syncedScale);
    Transform& t = rb.transform();
    t.SetPositionAndRotation(origin, rot);
    // Read back from the Transform instead of copying origin and rot, because a round trip through
    // a parent's pose can change the last digits, and SyncBody would take that for a move by game
    // code.
    rb.syncedPosition = t.position();
    rb.syncedRotation = t.rotation();
}

// Brings moves into the world without advancing time, so that queries made between fixed steps see
// them.
void PhysicsWorld::SyncTransforms()
{
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    for (size_t i = 0; i < colliders.size(); ++i) SyncStandalone(*colliders[i], false);
}

void PhysicsWorld::Step()
{
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    for (size_t i = 0; i < colliders.size(); ++i) SyncStandalone(*colliders[i], true);

    // Contact points of a trigger pair are never pushed apart, so the library
    // keeps ones from earlier poses; let this step's contact pass find them afresh
    // wherever it will run (one side awake).
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
    {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // A pair with both sides asleep keeps its points, as no contact pass will refill them and
        // the pair would drop out of the touching list below.
        if ((IsTriggerObject(o0) || IsTriggerObject(o1)) && (o0->isActive() || o1->isActive())) m->clearManifold();
    }

    auto dt = static_cast<float>(ownerScene->clock.fixedDeltaTime);
    for (size_t i = 0; i < wheels.size(); ++i) wheels[i]->Simulate(dt);

    // Zero substeps make the library advance by exactly dt in one go, without its own time
    // accumulator, so one hook call is one step.
    bulletWorld->stepSimulation(dt, 0);
    ++steps;

    for (size_t i = 0; i < bodies.size(); ++i) WriteBack(*bodies[i]);

    std::vector<TriggerTracker::Pair> touching;
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!IsTriggerObject(o0) && !IsTriggerObject(o1)) continue;
        for (int j = 0; j < m->getNumContacts(); ++j)
        {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0.0f) continue;
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || &a->gameObject() == &b->gameObject()) continue;
            // Asks BodyFor rather than reading the body pointer, which is null for a trigger that
            // keeps its own object beside the body's solid parts.
            if (Rigidbody* ra = BodyFor(*a); ra && ra == BodyFor(*b)) continue;  // parts of one body
            if (!a->isTrigger() && !b->isTrigger()) continue;
            TriggerTracker::Pair p = TriggerTracker::Make(a, b);
            // Several contact points can name the same two colliders, yet the pair must be listed
            // once.
            if (std::find(touching.begin(), touching.end(), p) == touching.end()) touching.push_back(p);
        }
    }
    // Runs after the poses are written back, so the transforms already show this step's result.
    triggers.Update(touching);
}
