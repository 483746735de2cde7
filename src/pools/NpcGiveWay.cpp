/*
 * Recomputes the walk's hold flag on every update, so it clears by itself once the sphere is
 * empty.
 */
#include "pools/NpcGiveWay.h"

#include "platform/physics/Physics.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/Transform.h"

void NpcGiveWay::OnUpdate()
{
    SplineAnimate* w = walk.Get();
    if (!w) return;
    const glm::vec3 ahead = transform().position() + transform().forward() * reach + glm::vec3(0, height, 0);
    w->hold = w->isPlaying() && Physics::CheckSphere(ahead, radius, blockers);
}
