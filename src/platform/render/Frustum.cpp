#include "platform/render/Frustum.h"

Frustum::Frustum(const glm::mat4& m)
{
    // Rows of the matrix: clip = row · (world, 1); the planes are w ± x, w ± y, w ± z.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes)
    {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::IntersectsSphere(const glm::vec3& c, float radius) const
{
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}
