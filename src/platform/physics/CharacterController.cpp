#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace
{
constexpr int kSlidePasses = 6;
constexpr float kTiny = 1e-6f;
const glm::vec3 kUpAxis{0.0f, 1.0f, 0.0f};

btTransform At(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }
}

struct CharacterController::SweepResult
{
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

/// What one attempt at a move found.
struct CharacterController::Pass
{
    CollisionFlags flags = CollisionFlags::None;
    bool landedSteep = false;
    float supportY = -1e30f;  ///< height of the point the capsule came to stand on
};

CharacterController::CharacterController(float radius, float height, const glm::vec3& center)
    : capsuleRadius(radius), capsuleHeight(height)
{
    SetCenter(center);
}

void CharacterController::SetRadius(float r)
{
    capsuleRadius = r;
    ShapeChanged();
}

void CharacterController::SetHeight(float h)
{
    capsuleHeight = h;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const
{
    glm::vec3 s = glm::abs(scale);
    float r = std::max(1e-3f, capsuleRadius * std::max(s.x, s.z));
    float h = capsuleHeight * s.y;
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

bool CharacterController::Walkable(const glm::vec3& n) const
{
    float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    return n.y >= cosLimit - 1e-4f;
}

float CharacterController::Backoff(const glm::vec3& dir, const glm::vec3& normal) const
{
    // Stop short along the sweep so that the gap along the surface normal is the skin.
    return skinWidth / std::max(-glm::dot(dir, normal), 0.25f);
}

bool CharacterController::Sweep(const glm::vec3& from, const glm::vec3& to, SweepResult& out) const
{
    out = SweepResult{};
    if (glm::length(to - from) < kTiny) return false;
    SweepFilter cb(ToBt(from), ToBt(to), moveMask, standalone.get());
    auto* convex = static_cast<const btConvexShape*>(shape.get());
    world->dynamics().convexSweepTest(convex, At(from), At(to), cb, 0.0f);
    if (!cb.hasHit()) return false;
    out.fraction = cb.m_closestHitFraction;
    btVector3 n = cb.m_hitNormalWorld;
    out.normal = n.length2() > 0.0f ? ToGlm(n.normalized()) : glm::normalize(from - to);
    out.point = ToGlm(cb.m_hitPointWorld);
    return true;
}

glm::vec3 CharacterController::Depenetrate(glm::vec3 p) const
{
    btCollisionObject& self = *standalone;
    for (int i = 0; i < 4; ++i)
    {
        self.setWorldTransform(At(p));
        ContactCollector cb(self, moveMask, &self);
        world->dynamics().contactTest(&self, cb);
        const ContactCollector::Contact* deepest = nullptr;
        for (auto& c : cb.contacts)
            if (c.distance < -1e-4f && (!deepest || c.distance < deepest->distance)) deepest = &c;
        if (!deepest) break;
        p += ToGlm(deepest->normal) * (-deepest->distance + 1e-3f);
    }
    return p;
}

glm::vec3 CharacterController::Slide(glm::vec3 p, glm::vec3 delta, Pass& pass) const
{
    const glm::vec3 wanted = delta;
    glm::vec3 lastNormal{0.0f};
    for (int i = 0; i < kSlidePasses; ++i)
    {
        float len = glm::length(delta);
        if (len < kTiny) break;
        glm::vec3 dir = delta / len;
        // Sweep a skin further, so that a move ending just short of a surface still keeps the gap.
        float reach = len + skinWidth;
        SweepResult hit;
        if (!Sweep(p, p + dir * reach, hit) || hit.fraction * reach - Backoff(dir, hit.normal) >= len)
        {
            p += delta;
            break;
        }
        float travel = std::max(0.0f, hit.fraction * reach - Backoff(dir, hit.normal));
        p += dir * travel;
        glm::vec3 n = hit.normal;
        if (Walkable(n))
            pass.flags = pass.flags | CollisionFlags::Below;
        else
        {
            pass.flags = pass.flags | (n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides);
            // Too steep to walk on: treat it as an upright wall.
            glm::vec3 flat(n.x, 0.0f, n.z);
            if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
        }
        glm::vec3 rest = dir * (len - travel);
        delta = rest - n * glm::dot(rest, n);
        if (i > 0 && glm::dot(delta, lastNormal) < 0.0f)
        {
            // In a crease between two planes: follow their common edge.
            glm::vec3 edge = glm::cross(lastNormal, n);
            float el = glm::length(edge);
            if (el < 1e-4f) break;
            edge /= el;
            delta = edge * glm::dot(rest, edge);
        }
        if (glm::dot(delta, wanted) <= 0.0f) break;
        lastNormal = n;
    }
    return p;
}

glm::vec3 CharacterController::SurfaceNormal(const glm::vec3& point, const glm::vec3& sweepNormal,
                                             const glm::vec3& centre) const
{
    // A sweep against an edge reports the direction to the edge, not the
    // surface: look straight down just inside the contact for the real one.
    glm::vec3 toCentre(centre.x - point.x, 0.0f, centre.z - point.z);
    float l = glm::length(toCentre);
    glm::vec3 nudge = l > 1e-4f ? toCentre / l * 0.01f : glm::vec3(0.0f);
    RaycastHit ray;
    glm::vec3 from = point + nudge + kUpAxis * 0.05f;
    if (world->Raycast(from, -kUpAxis, 0.1f, LayerMask(moveMask), ray, &transform()))
        return ray.normal;
    (void)sweepNormal;
    return kUpAxis;  // nothing just below: an edge, which holds the capsule up
}

float CharacterController::TopBelow(const glm::vec3& point, const glm::vec3& centre) const
{
    // Shapes have rounded edges (the collision margin), so a contact on an edge
    // lies a little below the top face: look down just past it for the top.
    glm::vec3 away(point.x - centre.x, 0.0f, point.z - centre.z);
    float l = glm::length(away);
    glm::vec3 from(point.x, centre.y, point.z);
    if (l > 1e-4f) from += away / l * 0.05f;
    RaycastHit ray;
    if (world->Raycast(from, -kUpAxis, centre.y - point.y + 0.05f, LayerMask(moveMask), ray, &transform()))
        return ray.point.y;
    return point.y;
}

glm::vec3 CharacterController::Descend(glm::vec3 p, float distance, bool probe, Pass& pass) const
{
    // A little extra reach finds ground that the move itself stops short of.
    float reach = distance + (probe ? 2.0f : 1.0f) * skinWidth;
    for (int i = 0; i < kSlidePasses && reach > kTiny; ++i)
    {
        SweepResult hit;
        glm::vec3 delta = -kUpAxis * reach;
        if (!Sweep(p, p + delta, hit))
        {
            p.y -= distance;
            return p;
        }
        float hitDist = hit.fraction * reach;
        float travel = std::clamp(hitDist - Backoff(-kUpAxis, hit.normal), 0.0f, distance);
        p.y -= travel;
        distance -= travel;
        reach -= travel;
        glm::vec3 n = Walkable(hit.normal) ? hit.normal : SurfaceNormal(hit.point, hit.normal, p);
        if (Walkable(n))
        {
            pass.flags = pass.flags | CollisionFlags::Below;
            pass.landedSteep = false;
            pass.supportY = std::max(hit.point.y, TopBelow(hit.point, p));
            return p;
        }
        // Steep ground: slide down along it.
        pass.flags = pass.flags | CollisionFlags::Sides;
        pass.landedSteep = true;
        if (distance <= kTiny) return p;
        glm::vec3 rest = -kUpAxis * distance;
        glm::vec3 slide = rest - n * glm::dot(rest, n);
        glm::vec3 before = p;
        p = Slide(p, slide, pass);
        float dropped = before.y - p.y;
        if (dropped <= kTiny) return p;
        distance = std::max(0.0f, distance - dropped);
        reach = distance + (probe ? 2.0f : 1.0f) * skinWidth;
    }
    return p;
}

glm::vec3 CharacterController::Attempt(const glm::vec3& start, const glm::vec3& motion, bool step, Pass& pass) const
{
    glm::vec3 p = start;
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    float up = std::max(0.0f, motion.y);
    float down = std::max(0.0f, -motion.y);
    float lift = step ? stepOffset : 0.0f;

    float rise = 0.0f;
    if (up + lift > kTiny)
    {
        float len = up + lift;
        float reach = len + skinWidth;
        SweepResult hit;
        if (Sweep(p, p + kUpAxis * reach, hit) && hit.fraction * reach - skinWidth < len)
        {
            rise = std::max(0.0f, hit.fraction * reach - skinWidth);
            pass.flags = pass.flags | CollisionFlags::Above;
        }
        else
            rise = len;
        p.y += rise;
    }
    float lifted = std::max(0.0f, rise - up);

    p = Slide(p, horizontal, pass);
    return Descend(p, lifted + down, motion.y <= 0.0f, pass);
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement)
{
    if (!isInWorld() || !standalone || !world) return CollisionFlags::None;
    if (glm::length(displacement) < minMoveDistance) return lastFlags;
    world->SyncStandalone(*this, false);  // pick up teleports and scale
    moveMask = world->CollisionMask(gameObject().layer).value;

    Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    glm::vec3 offset = t.rotation() * (center() * scale);
    glm::vec3 start = t.position() + offset;

    glm::vec3 p = Depenetrate(start);
    bool tryStep = stepOffset > 0.0f && glm::length(glm::vec2(displacement.x, displacement.z)) > kTiny;
    Pass pass;
    glm::vec3 end = Attempt(p, displacement, tryStep, pass);
    float feet = p.y - capsuleHeight * scale.y * 0.5f;
    bool tooHigh = pass.supportY > feet + stepOffset + 1e-3f;
    if (tryStep && (pass.landedSteep || tooHigh) && end.y > p.y + 1e-4f)
    {
        // The step-up put the capsule on ground too steep to stand on, or on
        // something higher than a step: move without it.
        pass = Pass{};
        end = Attempt(p, displacement, false, pass);
    }
    else if (tryStep)
    {
        // A step-up that gets less far than a plain move (a low beam over a
        // doorway stops the lift) gives way to the plain move.
        Pass flat;
        glm::vec3 flatEnd = Attempt(p, displacement, false, flat);
        auto along = [&](const glm::vec3& e) { return glm::length(glm::vec2(e.x - p.x, e.z - p.z)); };
        if (along(flatEnd) > along(end) + 1e-4f)
        {
            end = flatEnd;
            pass = flat;
        }
    }

    standalone->setWorldTransform(At(end));
    world->dynamics().updateSingleAabb(standalone.get());
    t.SetPosition(end - offset);
    syncedPosition = t.position();
    syncedRotation = t.rotation();

    grounded = HasFlag(pass.flags, CollisionFlags::Below);
    lastFlags = pass.flags;
    float dt = Time::deltaTime();
    lastVelocity = dt > 0.0f ? (end - start) / dt : glm::vec3(0.0f);
    return lastFlags;
}
