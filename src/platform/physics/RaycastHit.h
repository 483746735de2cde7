#pragma once
#include <glm/glm.hpp>

class Collider;

/// What a ray cast hit: world point, unit surface normal, distance from the
/// origin in metres, and the collider.
struct RaycastHit
{
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};
