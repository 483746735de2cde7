#include "platform/render/RenderFrame.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

int RenderFrame::PlannedDrawCalls() const
{
    if (!hasCamera) return 0;
    int n = 0;
    if (batches) n += static_cast<int>(batches->batches().size());
    for (const RenderBatches* c : {Casters(), movingCasters})
        if (light.shadows && c)
            for (const DrawBatch& b : c->batches()) n += (b.castShadows && !b.transparent && b.count > 0) ? 1 : 0;
    n += 2 * static_cast<int>(outlines.size());
    for (const ParticleDraw& p : particles) n += p.particles.empty() ? 0 : 1;
    for (const TrailDraw& t : trails) n += t.strip.size() >= 4 ? 1 : 0;
    return n;
}

glm::mat4 FrameLight::ShadowViewProj(const glm::vec3& direction, const glm::vec3& focus, float radius, int mapSize)
{
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    // Light space: x = r, y = u, z = f (depth grows along the light).
    glm::mat4 view(1.0f);
    view[0] = glm::vec4(r.x, u.x, f.x, 0.0f);
    view[1] = glm::vec4(r.y, u.y, f.y, 0.0f);
    view[2] = glm::vec4(r.z, u.z, f.z, 0.0f);
    glm::vec3 c(glm::dot(r, focus), glm::dot(u, focus), glm::dot(f, focus));
    float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters up to 2 radii towards the light still shadow the focus sphere.
    glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 3.0f * radius,
                                     c.z + radius);
    return proj * view;
}

glm::vec3 FrameLight::FrustumSliceSphere(const glm::vec3& eye, const glm::vec3& forward, float fovYDegrees,
                                         float aspect, float near, float far, float& radius)
{
    // Corners of the slice at distance z lie z·k off the axis. The centre sits
    // where the near and far corners are equally far, or at the far end's
    // middle when that point lies beyond it (wide views).
    float tanY = std::tan(glm::radians(fovYDegrees) * 0.5f);
    float tanX = tanY * aspect;
    float k2 = tanY * tanY + tanX * tanX;
    near = std::max(near, 0.0f);
    far = std::max(far, near + 1e-3f);
    float d = std::min((far + near) * (1.0f + k2) * 0.5f, far);
    radius = std::sqrt((far - d) * (far - d) + far * far * k2);
    return eye + glm::normalize(forward) * d;
}
