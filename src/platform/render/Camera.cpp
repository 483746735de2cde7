/*
 * Converts points between world, viewport and screen space for a perspective camera, and picks the
 * scene's main camera from those registered with the Renderer. World points pass through
 * ViewMatrix and ProjectionMatrix, while screen points are taken back with the field of view and
 * aspect directly, without inverting a matrix. Enabling and disabling a camera adds it to and
 * removes it from the renderer's list that Main searches.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

float Camera::aspect() const
{
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& t = transform();
    glm::mat4 camToWorld = glm::mat4_cast(t.rotation());
    // Only rotation and position go in, so the object's scale does not stretch the view.
    camToWorld[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    // Camera space is left-handed (z forward), so use the LH projection.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // clip.w equals the view depth; dividing by |w| keeps points behind the
    // camera on the mirrored side, with z telling them apart.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    glm::vec2 ndc(clip.x / w, clip.y / w);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    // Half the view's height at depth z is z * tan(fov / 2): with 60 degrees and depth 10, the top
    // edge lies about 5.77 m above the axis.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = screen.x / static_cast<float>(pixelWidth) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(pixelHeight) * 2.0f - 1.0f;
    glm::vec3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

ViewRay Camera::ScreenPointToRay(const glm::vec2& screen) const
{
    glm::vec3 origin = transform().position();
    // Any positive depth gives the same direction, so 1 is used.
    glm::vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    ViewRay r;
    r.origin = origin;
    r.direction = glm::normalize(far - origin);
    return r;
}

Camera* Camera::Main()
{
    Scene* s = Scene::CurrentOrNull();
    Renderer* r = s ? s->FindService<Renderer>() : nullptr;
    if (!r) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : r->Cameras())
    {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera ends the search; the first enabled one is only kept as a fallback.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() { scene().Service<Renderer>().Add(*this); }

void Camera::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
