/*
 * Reads the light's unit direction from its object's forward axis and keeps it registered with the
 * scene's renderer while enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

glm::vec3 Light::Direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() { scene().Service<Renderer>().Add(*this); }

void Light::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
