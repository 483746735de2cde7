#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace
{
constexpr float kRollInfluence = 0.1f;  ///< how much of the tyre force's lever below the centre of mass is kept
constexpr float kSideStiffness = 0.5f;  ///< share of the sideways slide taken out per step
}

void WheelCollider::OnEnable()
{
    world = &scene().Service<PhysicsWorld>();
    world->AddWheel(*this);
    extension = suspensionDistance;
}

void WheelCollider::OnDisable()
{
    if (world) world->RemoveWheel(*this);
    grounded = false;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    if (!grounded) return false;
    hit = contact;
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const
{
    const Transform& t = transform();
    glm::vec3 top = t.TransformPoint(center);
    position = top - t.up() * extension;
    rotation = t.rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0.0f, 1.0f, 0.0f)) *
               glm::angleAxis(spinAngle, glm::vec3(1.0f, 0.0f, 0.0f));
}

void WheelCollider::Simulate(float dt)
{
    Rigidbody* rb = attachedRigidbody();
    grounded = false;
    if (!rb || !rb->isInWorld() || dt <= 0.0f) return;

    const Transform& t = transform();
    glm::vec3 up = t.up();
    glm::vec3 top = t.TransformPoint(center);
    float reach = suspensionDistance + radius;
    RaycastHit ray;
    bool hit = world->Raycast(top, -up, reach, world->CollisionMask(rb->gameObject().layer), ray, &rb->transform());
    if (!hit)
    {
        squeeze = 0.0f;
        extension = suspensionDistance;
        // Spinning freely: motor and brake act on the wheel alone.
        float inertia = std::max(1e-3f, 0.5f * mass * radius * radius);
        spinRate += motorTorque / inertia * dt;
        float slow = brakeTorque / inertia * dt;
        spinRate = std::abs(spinRate) <= slow ? 0.0f : spinRate - std::copysign(slow, spinRate);
        spinAngle = std::fmod(spinAngle + spinRate * dt, 2.0f * glm::pi<float>());
        return;
    }

    float newSqueeze = std::clamp(reach - ray.distance, 0.0f, suspensionDistance);
    // Compression speed from the chassis' own motion at the mount (not lagged by a step).
    float squeezeRate = -glm::dot(rb->GetPointVelocity(top), up);
    squeeze = newSqueeze;
    extension = std::max(0.0f, ray.distance - radius);
    float load = std::max(0.0f, suspensionSpring * squeeze + suspensionDamper * squeezeRate);

    glm::vec3 n = ray.normal;
    glm::vec3 heading = glm::angleAxis(glm::radians(steerAngle), up) * t.forward();
    glm::vec3 fwd = heading - n * glm::dot(heading, n);
    fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : t.forward();
    glm::vec3 side = glm::normalize(glm::cross(n, fwd));

    float g = std::max(0.1f, glm::length(world->gravity()));
    float carried = load / g;  // the share of the chassis this wheel holds up

    // The tyre forces act at the contact moved most of the way up to the centre
    // of mass, which keeps them from rocking the chassis on its springs.
    glm::vec3 centreOfMass = rb->worldCenterOfMass();
    glm::vec3 push = ray.point + up * glm::dot(centreOfMass - ray.point, up) * (1.0f - kRollInfluence);
    glm::vec3 v = rb->GetPointVelocity(ray.point);
    float vLong = glm::dot(v, fwd);
    float vLat = glm::dot(v, side);
    // Mass the contact point presents along a direction, shared by the wheels under the chassis.
    auto wheelCount = static_cast<float>(std::max<size_t>(1, rb->gameObject().GetComponentsInChildren<WheelCollider>().size()));
    auto massAlong = [&](const glm::vec3& d) {
        float denom = rb->body->computeImpulseDenominator(ToBt(push), ToBt(d));
        return denom > 0.0f ? 1.0f / denom / wheelCount : carried;
    };

    float drive = motorTorque / std::max(radius, 1e-3f);
    float brakeCap = brakeTorque / std::max(radius, 1e-3f);
    float brake = std::min(brakeCap, massAlong(fwd) * std::abs(vLong) / dt);
    float wantLong = drive - std::copysign(brake, vLong);
    float wantLat = -vLat * massAlong(side) / dt * kSideStiffness;

    float gripLong = std::max(1e-3f, forwardFriction * load);
    float gripLat = std::max(1e-3f, sidewaysFriction * load);
    float use = std::sqrt((wantLong / gripLong) * (wantLong / gripLong) + (wantLat / gripLat) * (wantLat / gripLat));
    float scale = use > 1.0f ? 1.0f / use : 1.0f;
    float fLong = wantLong * scale;
    float fLat = wantLat * scale;

    // Along the ground's normal: a chassis pitched on its springs is not pushed along the road.
    rb->AddForceAtPosition(n * load, top);
    rb->AddForceAtPosition(fwd * fLong + side * fLat, push);

    spinRate = vLong / std::max(radius, 1e-3f);
    spinAngle = std::fmod(spinAngle + spinRate * dt, 2.0f * glm::pi<float>());

    grounded = true;
    contact.point = ray.point;
    contact.normal = n;
    contact.forwardDir = fwd;
    contact.sidewaysDir = side;
    contact.force = load;
    contact.forwardSlip = (wantLong - fLong) / gripLong;
    float speed = std::sqrt(vLong * vLong + vLat * vLat);
    contact.sidewaysSlip = speed > 1e-3f ? std::atan2(vLat, std::abs(vLong)) : 0.0f;
    contact.collider = ray.collider;
}
