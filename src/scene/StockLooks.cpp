/*
 * Turns catalogue records into visible geometry hung under an object the caller supplies.
 * Positions are local, with y = 0 at the bottom, so whoever places the root places the whole look.
 * Materials, pack meshes and carton shells are kept in static maps for the rest of the run, so
 * pieces with equal keys share one resource and must not alter it for themselves. Flaps and frame
 * panels are separate boxes, while a carton's shell is merged into a single mesh.
 */
#include "scene/StockLooks.h"

#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "scene/Blocks.h"
#include "scene/PackMeshes.h"
#include "scene/ProductLabels.h"
#include "store/Product.h"
#include "store/ShelfObject.h"

namespace StockLooks
{
namespace
{
// Rounds each channel to a whole step of 255 for the key, so 0.5 becomes 128. Two colours that
// round alike share the material of whichever was asked for first.
MaterialRef Paint(const glm::vec4& c)
{
    static std::map<std::array<int, 4>, MaterialRef> cache;
    std::array<int, 4> key{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
    auto& m = cache[key];
    if (!m) m = Material::Color(c, "Stock");
    return m;
}

Blocks::Look Plain(const glm::vec4& c) { return Blocks::Look{Paint(c), 0, "Untagged", false, true}; }

void Cube(SceneObject& root, const char* name, const glm::vec3& center, const glm::vec3& size, const glm::vec4& c,
          const glm::quat& rot = glm::quat(1, 0, 0, 0))
{
    Blocks::Box(root.scene(), &root, name, center, size, Plain(c), rot);
}
}

namespace
{
// One primitive of a carton: unit mesh, placement, and whether it takes the accent colour.
struct Part
{
    MeshRef mesh;
    glm::vec3 center;
    glm::vec3 scale;
    glm::quat rotation{1, 0, 0, 0};
    bool accent = false;
};

// The parts of one colour merged into one mesh.
MeshRef Merge(const std::vector<Part>& parts, bool accent, const std::string& name)
{
    std::vector<MeshVertex> verts;
    std::vector<uint32_t> tris;
    for (const Part& p : parts)
    {
        // Parts of the other colour are skipped, so a caller wanting both colours merges the same
        // list twice.
        if (p.accent != accent) continue;
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), p.center) * glm::mat4_cast(p.rotation) *
                            glm::scale(glm::mat4(1.0f), p.scale);
        // The parts are scaled unevenly, and the plain matrix would tilt their normals; the
        // inverse transpose keeps them square to the surface. A scale of zero on an axis has no
        // inverse.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        // Indices count from the start of their own part, so they are shifted by the vertices
        // already merged: with 24 in place, index 0 becomes 24.
        const auto base = static_cast<uint32_t>(verts.size());
        for (MeshVertex v : p.mesh->vertices())
        {
            v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
            v.normal = glm::normalize(n * v.normal);
            verts.push_back(v);
        }
        for (uint32_t i : p.mesh->indices()) tris.push_back(base + i);
    }
    if (verts.empty()) return nullptr;
    return std::make_shared<Mesh>(name, std::move(verts), std::move(tris));
}
}

void AddProduct(SceneObject& root, const Product& product)
{
    // One mesh (with its stand-ins) per outline and size, shared by every piece of that look.
    static std::map<std::string, MeshRef> cache;
    const ProductLook& look = product.look;
    const std::string key = std::to_string(static_cast<int>(look.shape)) + "/" + std::to_string(look.size.x) + "/" +
                            std::to_string(look.size.y) + "/" + std::to_string(look.size.z);
    // Colour is not part of the key, since the material alone tells apart two products of equal
    // shape and size.
    MeshRef& mesh = cache[key];
    if (!mesh) mesh = PackMeshes::Build(look);
    root.AddComponent<MeshRenderer>(mesh, ProductLabels::PackMaterial(product));
}

void AddCarton(SceneObject& root, const Product& product)
{
    const glm::vec3 b = product.boxSize;
    const glm::vec4 card = Blocks::Hex(0xB8875A), dark = Blocks::Hex(0x9C7048);
    const float t = 0.01f;
    // The bottom and four walls as one mesh per carton size.
    static std::map<std::string, MeshRef> shells;
    MeshRef& shell = shells[std::to_string(b.x) + "/" + std::to_string(b.y) + "/" + std::to_string(b.z)];
    // The front and back walls span the full width and the side walls fit between them: a carton
    // 0.3 deep has side walls 0.28 long, so the corners do not overlap.
    if (!shell)
        shell = Merge({{Blocks::UnitBox(), {0, t / 2, 0}, {b.x, t, b.z}},
                       {Blocks::UnitBox(), {0, b.y / 2, b.z / 2 - t / 2}, {b.x, b.y, t}},
                       {Blocks::UnitBox(), {0, b.y / 2, -b.z / 2 + t / 2}, {b.x, b.y, t}},
                       {Blocks::UnitBox(), {-b.x / 2 + t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}},
                       {Blocks::UnitBox(), {b.x / 2 - t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}}},
                      false, "CartonShell");
    root.AddComponent<MeshRenderer>(shell, Paint(card));
    // The label spans 0.5 to 3.5 mm in front of the wall, which keeps the two faces from
    // flickering in one plane.
    Cube(root, "Label", {0, b.y / 2, b.z / 2 + 0.002f}, {b.x * 0.6f, b.y * 0.4f, 0.003f}, product.look.color);
    Scene& s = root.scene();
    // Hinges at the top edges; each flap lies inwards when shut and turns up and out when opened.
    auto& front = Blocks::Point(s, &root, "Front", {0, b.y, b.z / 2});
    Cube(front, "Flap", {0, 0, -b.z / 4}, {b.x, 0.006f, b.z / 2}, card);
    auto& back = Blocks::Point(s, &root, "Back", {0, b.y, -b.z / 2});
    Cube(back, "Flap", {0, 0, b.z / 4}, {b.x, 0.006f, b.z / 2}, card);
    // The side hinges sit 4 mm higher, so when shut the dark flaps cover the front and back ones
    // instead of sharing their plane.
    auto& left = Blocks::Point(s, &root, "Left", {-b.x / 2, b.y + 0.004f, 0});
    Cube(left, "Flap", {b.x / 4, 0, 0}, {b.x / 2, 0.006f, b.z}, dark);
    auto& right = Blocks::Point(s, &root, "Right", {b.x / 2, b.y + 0.004f, 0});
    Cube(right, "Flap", {-b.x / 4, 0, 0}, {b.x / 2, 0.006f, b.z}, dark);
}

void AddUnitFrame(SceneObject& model, const ShelfObject& kind)
{
    const glm::vec3 u = kind.size;
    const glm::vec4 frame = kind.color, board = kind.color * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    const float t = 0.03f;
    Cube(model, "Back", {0, u.y / 2, -u.z / 2 + t / 2}, {u.x, u.y, t}, frame);
    Cube(model, "SideLeft", {-u.x / 2 + t / 2, u.y / 2, 0}, {t, u.y, u.z}, frame);
    Cube(model, "SideRight", {u.x / 2 - t / 2, u.y / 2, 0}, {t, u.y, u.z}, frame);
    Cube(model, "Top", {0, u.y - t / 2, 0}, {u.x, t, u.z}, frame);
    // A board is 0.02 thick and centred 0.01 below its level, so its top face lies exactly at the
    // level height.
    for (size_t i = 0; i < kind.levelHeights.size(); ++i)
        Cube(model, ("Board" + std::to_string(i)).c_str(), {0, kind.levelHeights[i] - 0.01f, 0.0f},
             {u.x - 2 * t, 0.02f, u.z - t}, board);
    if (kind.Placement == Placement::Fridge)
    {
        Cube(model, "Cooler", {0, 0.05f, 0}, {u.x - 2 * t, 0.1f, u.z - t}, Blocks::Hex(0x44505A));
        // A cold white glow on the inner back wall and a light strip under the top.
        static const MaterialRef glow = [] {
            MaterialRef m = Material::Color(Blocks::Hex(0xE6F2FF), "FridgeGlow");
            m->emission = glm::vec3(0.42f, 0.5f, 0.58f);
            return m;
        }();
        const Blocks::Look lit{glow, 0, "Untagged", false, false};
        Blocks::Box(model.scene(), &model, "Glow", {0, u.y / 2, -u.z / 2 + t + 0.003f}, {u.x - 2 * t, u.y - 2 * t, 0.006f}, lit);
        Blocks::Box(model.scene(), &model, "Light", {0, u.y - t - 0.015f, u.z / 2 - 0.06f}, {u.x - 2 * t, 0.02f, 0.04f}, lit);
    }
}
}
