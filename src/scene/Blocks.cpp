#include "scene/Blocks.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"

namespace Blocks
{
MeshRef UnitBox()
{
    static MeshRef m = Mesh::Box(glm::vec3(1.0f));
    return m;
}
MeshRef UnitCylinder()
{
    static MeshRef m = Mesh::Cylinder(0.5f, 1.0f, 24);
    return m;
}
MeshRef UnitSphere()
{
    static MeshRef m = Mesh::Sphere(0.5f, 20, 14);
    return m;
}

namespace
{
SceneObject& Shape(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center,
                   const glm::vec3& scale, const Look& look, const MeshRef& mesh, const glm::quat& rotation)
{
    SceneObject& o = scene.CreateObject(name, parent);
    o.transform.SetLocalPosition(center);
    o.transform.SetLocalRotation(rotation);
    o.transform.SetLocalScale(scale);
    o.layer = look.layer;
    o.tag = look.tag;
    if (look.material)
    {
        auto& r = o.AddComponent<MeshRenderer>(mesh, look.material);
        r.castShadows = look.castShadows;
    }
    return o;
}
}

SceneObject& Box(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center,
                 const glm::vec3& size, const Look& look, const glm::quat& rotation)
{
    SceneObject& o = Shape(scene, parent, name, center, size, look, UnitBox(), rotation);
    if (look.collider) o.AddComponent<BoxCollider>(glm::vec3(1.0f));
    return o;
}

SceneObject& Cylinder(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center, float radius,
                      float height, const Look& look)
{
    SceneObject& o = Shape(scene, parent, name, center, {radius * 2, height, radius * 2}, look, UnitCylinder(),
                           glm::quat(1, 0, 0, 0));
    // A box collider is close enough for round fixtures and keeps contacts cheap.
    if (look.collider) o.AddComponent<BoxCollider>(glm::vec3(1.0f));
    return o;
}

SceneObject& Sphere(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center, float radius,
                    const Look& look)
{
    SceneObject& o = Shape(scene, parent, name, center, glm::vec3(radius * 2), look, UnitSphere(), glm::quat(1, 0, 0, 0));
    if (look.collider) o.AddComponent<SphereCollider>(0.5f);
    return o;
}

SceneObject& Point(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& position, float yaw)
{
    SceneObject& o = scene.CreateObject(name, parent);
    o.transform.SetLocalPosition(position);
    o.transform.SetLocalRotation(EulerMath::Yaw(yaw));
    return o;
}

glm::vec4 Hex(unsigned rgb, float alpha)
{
    auto c = [](unsigned v) { return static_cast<float>(v) / 255.0f; };
    return {c((rgb >> 16) & 0xFF), c((rgb >> 8) & 0xFF), c(rgb & 0xFF), alpha};
}
}
