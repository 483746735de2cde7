#include "scene/StockLooks.h"

#include <map>

#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "scene/Blocks.h"
#include "store/Product.h"
#include "store/ShelfObject.h"

namespace StockLooks
{
namespace
{
MaterialRef Paint(const glm::vec4& c)
{
    static std::map<std::array<int, 4>, MaterialRef> cache;
    std::array<int, 4> key{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
    auto& m = cache[key];
    if (!m) m = Material::Color(c, "Stock");
    return m;
}

Blocks::Look Plain(const glm::vec4& c) { return Blocks::Look{Paint(c), 0, "Untagged", false, true}; }

void Cyl(SceneObject& root, const char* name, float y, float radius, float height, const glm::vec4& c)
{
    Blocks::Cylinder(root.scene(), &root, name, {0, y + height / 2, 0}, radius, height, Plain(c));
}
void Cube(SceneObject& root, const char* name, const glm::vec3& center, const glm::vec3& size, const glm::vec4& c,
          const glm::quat& rot = glm::quat(1, 0, 0, 0))
{
    Blocks::Box(root.scene(), &root, name, center, size, Plain(c), rot);
}
}

void AddProduct(SceneObject& root, const ProductLook& look)
{
    const glm::vec3 s = look.size;
    const glm::vec4 body = look.color, accent = look.accentColor;
    const float r = std::min(s.x, s.z) / 2;
    switch (look.shape)
    {
    case ProductShape::Bottle:
        Cyl(root, "Body", 0, r, s.y * 0.68f, body);
        Cyl(root, "Label", s.y * 0.25f, r * 1.03f, s.y * 0.22f, accent);
        Cyl(root, "Neck", s.y * 0.68f, r * 0.45f, s.y * 0.24f, body);
        Cyl(root, "Cap", s.y * 0.92f, r * 0.5f, s.y * 0.08f, accent);
        break;
    case ProductShape::Jar:
        Cyl(root, "Body", 0, r, s.y * 0.82f, body);
        Cyl(root, "Lid", s.y * 0.82f, r * 1.04f, s.y * 0.18f, accent);
        break;
    case ProductShape::Carton:
        Cube(root, "Body", {0, s.y * 0.4f, 0}, {s.x, s.y * 0.8f, s.z}, body);
        Cube(root, "Band", {0, s.y * 0.35f, s.z / 2}, {s.x * 0.9f, s.y * 0.3f, 0.004f}, accent);
        Cube(root, "Gable", {0, s.y * 0.86f, 0}, {s.x * 0.6f, s.y * 0.6f * 0.6f, s.z}, body,
             EulerMath::FromEuler({0, 0, 45}));
        Cube(root, "Spout", {0, s.y * 0.95f, 0}, {s.x * 0.15f, s.y * 0.1f, s.z * 0.9f}, accent);
        break;
    case ProductShape::Can:
        Cyl(root, "Body", 0, r, s.y * 0.94f, body);
        Cyl(root, "Top", s.y * 0.94f, r * 0.9f, s.y * 0.06f, accent);
        break;
    case ProductShape::Box:
        Cube(root, "Body", {0, s.y / 2, 0}, s, body);
        Cube(root, "Label", {0, s.y / 2, s.z / 2}, {s.x * 0.8f, s.y * 0.5f, 0.004f}, accent);
        break;
    case ProductShape::Tub:
        Cyl(root, "Body", 0, r * 0.9f, s.y * 0.88f, body);
        Cyl(root, "Lid", s.y * 0.88f, r, s.y * 0.12f, accent);
        break;
    case ProductShape::Bag:
        Cube(root, "Body", {0, s.y * 0.35f, 0}, {s.x, s.y * 0.7f, s.z}, body);
        Blocks::Sphere(root.scene(), &root, "Top", {0, s.y * 0.7f, 0}, 0.5f, Plain(body)).transform.SetLocalScale(
            {s.x, s.y * 0.6f, s.z});
        Cube(root, "Tie", {0, s.y * 0.5f, s.z / 2}, {s.x * 0.3f, s.y * 0.12f, 0.006f}, accent);
        break;
    case ProductShape::Tray:
        Cube(root, "Tray", {0, s.y * 0.2f, 0}, {s.x, s.y * 0.4f, s.z}, body);
        for (int i = 0; i < 3; ++i)
            Blocks::Cylinder(root.scene(), &root, ("Piece" + std::to_string(i)).c_str(),
                             {(static_cast<float>(i) - 1) * s.x * 0.3f, s.y * 0.6f, 0}, s.z * 0.2f, s.y * 0.5f, Plain(accent));
        break;
    }
}

void AddCarton(SceneObject& root, const Product& product)
{
    const glm::vec3 b = product.boxSize;
    const glm::vec4 card = Blocks::Hex(0xB8875A), dark = Blocks::Hex(0x9C7048);
    const float t = 0.01f;
    Cube(root, "Bottom", {0, t / 2, 0}, {b.x, t, b.z}, dark);
    Cube(root, "WallFront", {0, b.y / 2, b.z / 2 - t / 2}, {b.x, b.y, t}, card);
    Cube(root, "WallBack", {0, b.y / 2, -b.z / 2 + t / 2}, {b.x, b.y, t}, card);
    Cube(root, "WallLeft", {-b.x / 2 + t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}, card);
    Cube(root, "WallRight", {b.x / 2 - t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}, card);
    Cube(root, "Label", {0, b.y / 2, b.z / 2 + 0.002f}, {b.x * 0.6f, b.y * 0.4f, 0.003f}, product.look.color);
    Scene& s = root.scene();
    // Hinges at the top edges; each flap lies inwards when shut and turns up and out when opened.
    auto& front = Blocks::Point(s, &root, "Front", {0, b.y, b.z / 2});
    Cube(front, "Flap", {0, 0, -b.z / 4}, {b.x, 0.006f, b.z / 2}, card);
    auto& back = Blocks::Point(s, &root, "Back", {0, b.y, -b.z / 2});
    Cube(back, "Flap", {0, 0, b.z / 4}, {b.x, 0.006f, b.z / 2}, card);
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
    for (size_t i = 0; i < kind.levelHeights.size(); ++i)
        Cube(model, ("Board" + std::to_string(i)).c_str(), {0, kind.levelHeights[i] - 0.01f, 0.0f},
             {u.x - 2 * t, 0.02f, u.z - t}, board);
    if (kind.Placement == Placement::Fridge)
        Cube(model, "Cooler", {0, 0.05f, 0}, {u.x - 2 * t, 0.1f, u.z - t}, Blocks::Hex(0x44505A));
}
}
