/*
 * Adds a small local turn each frame, scaled by the frame's time.
 */
#include "vehicles/accessories/KTObjectRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void KTObjectRotator::OnUpdate()
{
    // A near-zero axis has no direction, and normalizing it would divide by almost nothing.
    if (glm::length(rotationAxis) < 1e-6f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * Time::deltaTime()), glm::normalize(rotationAxis));
    transform().SetLocalRotation(transform().localRotation() * turn);
}
