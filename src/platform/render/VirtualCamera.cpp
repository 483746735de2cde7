/*
 * Derives the pose a virtual camera asks for from its transform and optional targets, afresh on
 * each State call, and registers the camera with the CameraBrain.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/render/CameraBrain.h"
#include "platform/scene/Scene.h"

namespace
{
uint64_t activationCounter = 0;

/// Rotation whose forward (+Z) is `dir` and whose up is as close to world up as possible.
glm::quat LookRotation(const glm::vec3& dir, const glm::quat& fallback)
{
    float len = glm::length(dir);
    // A target at the camera's own position gives no direction to normalise.
    if (len < 1e-6f) return fallback;
    glm::vec3 f = dir / len;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Looking almost straight up or down, the cross product with world up would vanish, so the
    // fallback's backward axis stands in.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = fallback * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
}

CameraState VirtualCamera::State() const
{
    CameraState s;
    const Transform& t = transform();
    s.position = t.position();
    s.rotation = t.rotation();
    s.fieldOfView = fieldOfView;
    if (SceneObject* f = follow.Get())
    {
        // An unrotated target at (10, 0, 0) with the default offset puts the camera at (10, 2,
        // -5).
        s.position = f->transform.position() + f->transform.rotation() * followOffset;
        if (!lookAt) s.rotation = f->transform.rotation();
    }
    // Needs the final position, so it comes after the follow step.
    if (SceneObject* l = lookAt.Get()) s.rotation = LookRotation(l->transform.position() - s.position, s.rotation);
    return s;
}

void VirtualCamera::OnEnable()
{
    activation = ++activationCounter;
    scene().Service<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisable()
{
    if (CameraBrain* b = scene().FindService<CameraBrain>()) b->Remove(*this);
}
