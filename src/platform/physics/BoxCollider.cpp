/*
 * Builds a Bullet box from the local size and the scale, keeping its extents above zero.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : boxSize(size) { SetCenter(center); }

void BoxCollider::SetSize(const glm::vec3& s)
{
    boxSize = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const
{
    // Bullet takes half extents, and abs handles mirrored scales: size 2 at scale -3 gives 3.
    glm::vec3 half = glm::abs(boxSize * scale) * 0.5f;
    half = glm::max(half, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lives inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 up it stays 0.04.
    box->setMargin(std::min(0.04f, smallest * 0.25f));
    return box;
}
