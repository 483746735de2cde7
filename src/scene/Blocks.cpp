/*
 * Makes simple scene objects out of shared meshes that measure one unit across. Each mesh is built
 * on first use and kept in a static, and Shape stretches it through the object's scale, so boxes
 * of every size share one mesh. Box, Cylinder, Sphere and Prism call Shape, then add a collider if
 * the look asks for one. Label, Point and Hex are separate helpers for text materials, bare
 * markers and colours.
 */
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
    // Radius 0.5 makes the diameter 1, so Cylinder scales by radius * 2: for a radius of 0.3, 0.5
    // × 0.6 = 0.3.
    static MeshRef m = Mesh::Cylinder(0.5f, 1.0f, 24);
    return m;
}
MeshRef UnitSphere()
{
    static MeshRef m = Mesh::Sphere(0.5f, 20, 14);
    return m;
}

MeshRef UnitPrism()
{
    static MeshRef m = [] {
        std::vector<MeshVertex> v;
        std::vector<uint32_t> idx;
        // Flat faces, each wound so that cross(b − a, c − a) points out.
        auto face = [&](std::vector<glm::vec3> pts, const glm::vec3& n, std::vector<glm::vec2> uvs) {
            // Index of this face's first vertex. Faces share no vertices, because a corner needs a
            // different normal on each face: the five faces make 18 vertices and 8 triangles.
            uint32_t base = static_cast<uint32_t>(v.size());
            for (size_t i = 0; i < pts.size(); ++i) v.push_back({pts[i], glm::normalize(n), uvs[i]});
            // Splits the face into a fan from its first point, which needs a convex outline: four
            // points give triangles 0-1-2 and 0-2-3.
            for (uint32_t i = 1; i + 1 < pts.size(); ++i)
            {
                uint32_t a = base, b = base + i, c = base + i + 1;
                // Lets a face list its points in either direction. For the first face the cross
                // product is (0, 0, 1) against a normal of (0, 0, -1); the dot product is -1, so b
                // and c are swapped.
                if (glm::dot(glm::cross(pts[i] - pts[0], pts[i + 1] - pts[0]), n) < 0.0f) std::swap(b, c);
                idx.insert(idx.end(), {a, b, c});
            }
        };
        // The triangle lies in the xy plane with its tip up; dz is half the depth, so the prism
        // runs from -0.5 to 0.5 along z.
        const glm::vec3 a(-0.5f, -0.5f, 0), b(0.5f, -0.5f, 0), c(0, 0.5f, 0), dz(0, 0, 0.5f);
        face({a - dz, b - dz, c - dz}, {0, 0, -1}, {{0, 0}, {1, 0}, {0.5f, 1}});
        face({b + dz, a + dz, c + dz}, {0, 0, 1}, {{0, 0}, {1, 0}, {0.5f, 1}});
        face({a - dz, a + dz, b + dz, b - dz}, {0, -1, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // The slanted edge runs along (0.5, 1), and (-1, 0.5) is perpendicular to it: -0.5 + 0.5 =
        // 0. The face helper normalises it.
        face({a + dz, a - dz, c - dz, c + dz}, {-1, 0.5f, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        face({b - dz, b + dz, c + dz, c - dz}, {1, 0.5f, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        return std::make_shared<Mesh>("Prism", std::move(v), std::move(idx));
    }();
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
    // Without a material there is no renderer, which leaves an invisible object that can still
    // carry a collider.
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
    // Size 1 like the mesh, since the object's scale already holds the real size; passing `size`
    // here would count it twice.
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

SceneObject& Prism(Scene& scene, SceneObject* parent, const std::string& name, const glm::vec3& center,
                   const glm::vec3& size, const Look& look)
{
    SceneObject& o = Shape(scene, parent, name, center, size, look, UnitPrism(), glm::quat(1, 0, 0, 0));
    // The box encloses the whole prism, so contacts also happen in the empty space above the
    // slanted sides.
    if (look.collider) o.AddComponent<BoxCollider>(glm::vec3(1.0f));
    return o;
}

MaterialRef Label(const std::string& name, int pixelWidth, int pixelHeight, const glm::vec4& background,
                  std::vector<TextImageLine> lines)
{
    auto m = std::make_shared<Material>(name, glm::vec4(1.0f));
    // The image is drawn when imageSource is called, not here; capturing by copy keeps the lines
    // and colour valid after this function has returned.
    m->imageSource = [=] { return TextImage::Draw(pixelWidth, pixelHeight, background, lines); };
    return m;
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
    // 0xFF8000 gives red 1, green 128 / 255 ≈ 0.502 and blue 0; the masks drop any bits above the
    // lowest 24.
    return {c((rgb >> 16) & 0xFF), c((rgb >> 8) & 0xFF), c(rgb & 0xFF), alpha};
}
}
