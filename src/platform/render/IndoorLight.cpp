/*
 * Turns the object's position and `size` into the world corners of an unrotated box, and keeps the
 * room registered with the scene's renderer while enabled.
 */
#include "platform/render/IndoorLight.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

// Taking the absolute size keeps Min at or below Max even when a component is negative.
glm::vec3 IndoorLight::Min() const { return transform().position() - glm::abs(size) * 0.5f; }

glm::vec3 IndoorLight::Max() const { return transform().position() + glm::abs(size) * 0.5f; }

bool IndoorLight::Contains(const glm::vec3& world) const
{
    glm::vec3 lo = Min(), hi = Max();
    return glm::all(glm::greaterThanEqual(world, lo)) && glm::all(glm::lessThanEqual(world, hi));
}

void IndoorLight::OnEnable() { scene().Service<Renderer>().Add(*this); }

void IndoorLight::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
