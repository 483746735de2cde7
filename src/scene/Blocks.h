#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ui/TextImage.h"

class Scene;
class SceneObject;

/// Small builders the authored world is composed from: boxes, cylinders and
/// spheres that look like something and (optionally) collide like it.
namespace Blocks
{
/// The shared unit meshes (one of each, so repeated parts batch together).
MeshRef UnitBox();
MeshRef UnitCylinder();
MeshRef UnitSphere();
/// A unit triangular prism: a gable's shape. Its cross-section in x, y runs
/// from the bottom corners (±0.5, −0.5) to the ridge (0, 0.5); it spans z −0.5..0.5.
MeshRef UnitPrism();

/// Options of a block.
struct Look
{
    MaterialRef material;
    int layer = 0;
    std::string tag = "Untagged";
    bool collider = true;
    bool castShadows = true;
};

/// A box of `size` centred at `center` (local to `parent`), with a box collider when asked.
SceneObject& Box(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center,
                 const glm::vec3& size, const Look& look, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
/// An upright cylinder of `radius` and `height` standing centred at `center`.
SceneObject& Cylinder(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center, float radius,
                      float height, const Look& look);
/// A sphere of `radius` at `center` (no collider unless asked).
SceneObject& Sphere(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center, float radius,
                    const Look& look);
/// A prism (see UnitPrism) of `size`: width, height to the ridge, length along z.
SceneObject& Prism(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center,
                   const glm::vec3& size, const Look& look);
/// A lit material whose texture is lines of text on a background, drawn
/// when first needed; `pixelWidth` × `pixelHeight` should match the face's proportions.
MaterialRef Label(const std::string& name, int pixelWidth, int pixelHeight, const glm::vec4& background,
                  std::vector<TextImageLine> lines);
/// An empty object at a local position and yaw (degrees), for places and markers.
SceneObject& Point(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& position,
                   float yawDegrees = 0.0f);

/// A colour given as 0xRRGGBB, as an RGBA vector in 0..1.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);
}
