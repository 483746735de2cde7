/*
 * Works out what share of a cone lamp's light reaches a point, reading the transform afresh on
 * each call, and registers the lamp with the Renderer while it is enabled.
 */
#include "platform/render/SpotLight.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

glm::vec3 SpotLight::Direction() const { return glm::normalize(transform().forward()); }

float SpotLight::Reach(const glm::vec3& p) const
{
    glm::vec3 to = p - transform().position();
    float d = glm::length(to);
    if (d >= range || range <= 0.0f) return 0.0f;
    if (d <= 1e-5f) return 1.0f;
    float fade = 1.0f - d / range;
    float cosAngle = glm::dot(to / d, Direction());
    float cosOuter = std::cos(glm::radians(outerAngle));
    float cosInner = std::cos(glm::radians(std::min(innerAngle, outerAngle)));
    // Capping inner at outer leaves equal cosines at worst, which take the hard-edged branch and
    // avoid dividing by zero.
    float edge = cosInner > cosOuter ? std::clamp((cosAngle - cosOuter) / (cosInner - cosOuter), 0.0f, 1.0f)
                                     : (cosAngle >= cosOuter ? 1.0f : 0.0f);
    edge = edge * edge * (3.0f - 2.0f * edge);
    // With a 20 m range, a point 10 m out on the axis gets 0.5 * 0.5 * 1 = 0.25.
    return fade * fade * edge;
}

void SpotLight::OnEnable() { scene().Service<Renderer>().Add(*this); }

void SpotLight::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
