/*
 * Builds a Bullet capsule from radius, total height and scale, and calls ShapeChanged when either
 * dimension is set.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center)
    : capsuleRadius(radius), capsuleHeight(height)
{
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float r)
{
    capsuleRadius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h)
{
    capsuleHeight = h;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const
{
    glm::vec3 s = glm::abs(scale);
    float r = std::max(1e-4f, capsuleRadius * std::max(s.x, s.z));
    // Height 2 with radius 0.5 leaves 1 between the centres; a height below twice the radius gives
    // 0, a plain sphere.
    float h = capsuleHeight * s.y;
    // The library's capsule takes the distance between the two sphere centres.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}
