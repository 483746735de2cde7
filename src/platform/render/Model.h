#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class MeshRenderer;
class SceneObject;

/// Models composed of several primitive parts: each part is a child object
/// with its own mesh renderer, placed in the model's local space.
class Model
{
public:
    /// Adds a part under `model`: a child named `name` at `localPosition`
    /// (metres), turned by `localEuler` (degrees), scaled by `localScale`.
    static MeshRenderer& AddPart(SceneObject& model, const std::string& name, MeshRef mesh, MaterialRef material,
                                 const glm::vec3& localPosition, const glm::vec3& localScale = glm::vec3(1.0f),
                                 const glm::vec3& localEuler = glm::vec3(0.0f));
    /// World-space box around every enabled part of `model` (and `model` itself); false if it has none.
    static bool WorldBounds(const SceneObject& model, MeshBounds& out);
};
