/*
 * Builds a Bullet sphere from a local radius and the object's scale, and announces radius changes
 * through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : sphereRadius(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float r)
{
    sphereRadius = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const
{
    glm::vec3 s = glm::abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
    // The floor keeps the radius above zero.
    float r = std::max(1e-4f, sphereRadius * std::max({s.x, s.y, s.z}));
    return std::make_unique<btSphereShape>(r);
}
