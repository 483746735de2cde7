/*
 * Ages and extends a trail's points in the late update, and registers the trail with the Renderer
 * while it is enabled.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void TrailRenderer::OnLateUpdate() { Advance(Time::timeAsDouble()); }

void TrailRenderer::Advance(double now)
{
    // Runs before the emitting check, so a stopped trail still dies away.
    std::erase_if(points, [&](const Point& p) { return now - p.born >= static_cast<double>(time); });
    if (!emitting) return;
    glm::vec3 here = transform().position();
    // The empty test guards back() and starts a new trail at once.
    if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance) points.push_back({here, now});
}

void TrailRenderer::OnEnable() { scene().Service<Renderer>().Add(*this); }

void TrailRenderer::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
