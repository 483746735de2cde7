/*
 * Builds primitive geometry and hands it out through a cache keyed by shape and dimensions. On a
 * miss, a factory fills a Builder with vertices and triangles, then moves both into a Mesh, which
 * takes an id and measures its bounds. Revolve makes the curved sides of cylinders, spheres and
 * capsules, and Cap closes the flat ends of cylinders and cones. Triangle corrects the winding for
 * all of them, so the shape code only has to supply a rough outward direction.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/constants.hpp>

namespace
{
std::atomic<uint64_t> nextMeshId{1};

/// Primitives are immutable, so equal requests share one mesh while it is in
/// use: renderers built from the same primitive batch together by themselves.
template <class Make>
std::shared_ptr<Mesh> Shared(const std::string& key, Make make)
{
    // A static in a template exists once per `Make` type, so each factory's lambda has its own map
    // and the size limit below applies to each primitive separately.
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    // On a miss the lookup inserts an empty weak pointer, whose lock() is null, so control falls
    // through to building.
    if (auto live = cache[key].lock()) return live;
    std::shared_ptr<Mesh> m = make();
    cache[key] = m;
    // Weak pointers let unused meshes die but leave their keys behind; this sweeps them once the
    // map passes 256 entries. The new entry survives because `m` still owns its mesh, and live
    // entries may keep the map above 256.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& kv) { return kv.second.expired(); });
    return m;
}

// Floats are written with six decimals, as in "Box 1.000000 2.000000 1.000000", so dimensions that
// agree to that precision share one mesh.
std::string Key(const char* kind, std::initializer_list<float> values)
{
    std::string k = kind;
    for (float v : values) k += " " + std::to_string(v);
    return k;
}

class Builder
{
public:
    // Returns the new vertex's index for use in Triangle. The normal may have any length except
    // zero, which cannot be normalized.
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv)
    {
        verts.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(verts.size() - 1);
    }
    /// Adds triangle (a, b, c), flipping it if needed so that its winding agrees with `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward)
    {
        glm::vec3 pa = verts[a].position, pb = verts[b].position, pc = verts[c].position;
        glm::vec3 n = glm::cross(pb - pa, pc - pa);
        // The squared length of the cross product is four times the squared area, so the test
        // needs no square root.
        if (glm::dot(n, n) < 1e-20f) return;  // degenerate (a pole): skip
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // Corners must follow the perimeter in either direction, since the quad is split along the
    // diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& outward)
    {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // Moves the arrays out, so a Builder makes one mesh only.
    std::shared_ptr<Mesh> Build(const std::string& name)
    {
        return std::make_shared<Mesh>(name, std::move(verts), std::move(tris));
    }
    std::vector<MeshVertex> verts;
    std::vector<uint32_t> tris;
};

/// A disc cap of `radius` at height y facing `ny` (+1 up, −1 down).
void Cap(Builder& b, float radius, float y, float ny, int segments)
{
    glm::vec3 n(0.0f, ny, 0.0f);
    // The cap has its own rim vertices instead of reusing the side's, because its normals point
    // along y. The rim's uv traces a circle inscribed in the texture square.
    uint32_t centre = b.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i)
    {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::sin(a), z = std::cos(a);
        uint32_t v = b.Vertex({x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        // Rim vertices are added consecutively, so `v - 1` is the previous one. With 24 segments
        // this gives 26 vertices and 24 triangles.
        if (i > 0) b.Triangle(centre, v - 1, v, n);
    }
}

/// Rings of a surface of revolution: profile points (r, y) with normals (nr, ny), v across the profile.
void Revolve(Builder& b, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
             const std::vector<float>& vs, int segments)
{
    // Indices are offset by what the builder already holds, so this can follow other geometry.
    uint32_t base = static_cast<uint32_t>(b.verts.size());
    for (size_t r = 0; r < profile.size(); ++r)
        for (int i = 0; i <= segments; ++i)
        {
            // A ring within rounding of the axis is a pole: put it exactly on it.
            float radius = std::abs(profile[r].x) < 1e-5f ? 0.0f : profile[r].x;
            // The loop runs to `segments` inclusive: the last column repeats the first one's
            // position with u = 1 instead of 0, otherwise the final slice would run the texture
            // backwards.
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float a = glm::two_pi<float>() * u;
            float sx = std::sin(a), cz = std::cos(a);
            glm::vec3 p(radius * sx, profile[r].y, radius * cz);
            glm::vec3 n(normals[r].x * sx, normals[r].y, normals[r].x * cz);
            b.Vertex(p, n, {u, vs[r]});
        }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        {
            // Vertices lie ring after ring. With 24 segments the stride is 25, so r = 1, i = 3
            // gives a = base + 28 and c = base + 53, straight across on the next ring.
            uint32_t a = base + static_cast<uint32_t>(r) * stride + i;
            uint32_t c = a + stride;
            glm::vec3 out = b.verts[a].normal + b.verts[c + 1].normal;
            // At a pole two corners of the quad coincide, so one of these triangles has no area
            // and Triangle drops it: the first at a bottom pole, the second at a top one.
            b.Triangle(a, a + 1, c + 1, out);
            b.Triangle(a, c + 1, c, out);
        }
}
}

MeshBounds MeshBounds::Transformed(const glm::mat4& m) const
{
    MeshBounds out;
    for (int k = 0; k < 8; ++k)
    {
        // Bits 0, 1 and 2 of k choose max over min on x, y and z; k = 5 gives (max.x, min.y,
        // max.z). All eight are needed because a rotation can make any corner the extreme one.
        glm::vec3 corner((k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z);
        glm::vec3 w(m * glm::vec4(corner, 1.0f));
        // Seeding from the first corner keeps the default zero box, and so the origin, out of the
        // result.
        if (k == 0) out.min = out.max = w;
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> v, std::vector<uint32_t> t)
    : meshName(std::move(name)), verts(std::move(v)), tris(std::move(t)), meshId(nextMeshId++)
{
    // Bounds start from the first vertex for the same reason; a mesh without vertices keeps a zero
    // box at the origin.
    if (!verts.empty())
    {
        box.min = box.max = verts[0].position;
        for (const MeshVertex& x : verts)
        {
            box.min = glm::min(box.min, x.position);
            box.max = glm::max(box.max, x.position);
        }
    }
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size)
{
    return Shared(Key("Box", {size.x, size.y, size.z}), [&] {
        Builder b;
        glm::vec3 h = size * 0.5f;
        // Each face: outward axis, and two in-face axes spanning it.
        const glm::vec3 axes[6][3] = {
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        };
        for (const auto& f : axes)
        {
            glm::vec3 n = f[0], u = f[1], v = f[2];
            // n, u and v are signed unit axes, so each sum is a corner of a cube from -1 to 1 and
            // `h` scales it per axis. For size (2, 4, 6) the +x face starts at (1, -1, -1) * (1,
            // 2, 3) = (1, -2, -3).
            uint32_t i0 = b.Vertex((n - u - v) * h, n, {0, 0});
            uint32_t i1 = b.Vertex((n + u - v) * h, n, {1, 0});
            uint32_t i2 = b.Vertex((n + u + v) * h, n, {1, 1});
            uint32_t i3 = b.Vertex((n - u + v) * h, n, {0, 1});
            b.Quad(i0, i1, i2, i3, n);
        }
        return b.Build("Box");
    });
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments)
{
    return Shared(Key("Cylinder", {radius, height, static_cast<float>(segments)}), [&] {
        Builder b;
        float h = height * 0.5f;
        // Two rings with horizontal normals shade the side smoothly, while the caps' separate
        // vertices keep the edges sharp.
        Revolve(b, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, {0.0f, 1.0f}, segments);
        Cap(b, radius, h, 1.0f, segments);
        Cap(b, radius, -h, -1.0f, segments);
        return b.Build("Cylinder");
    });
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings)
{
    return Shared(Key("Sphere", {radius, static_cast<float>(segments), static_cast<float>(rings)}), [&] {
        Builder b;
        std::vector<glm::vec2> profile, normals;
        std::vector<float> vs;
        for (int r = 0; r <= rings; ++r)
        {
            float t = static_cast<float>(r) / static_cast<float>(rings);
            float phi = glm::pi<float>() * t;  // 0 at the bottom pole
            // One unit vector serves as the normal and, scaled by the radius, as the profile
            // point: phi = 0 gives (0, -1), a quarter turn later (1, 0).
            glm::vec2 n(std::sin(phi), -std::cos(phi));
            profile.push_back(n * radius);
            normals.push_back(n);
            vs.push_back(t);
        }
        Revolve(b, profile, normals, vs, segments);
        return b.Build("Sphere");
    });
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings)
{
    return Shared(Key("Capsule", {radius, height, static_cast<float>(segments), static_cast<float>(capRings)}), [&] {
        Builder b;
        // Height 2 and radius 0.5 leave half = 0.5. A height below twice the radius clamps to 0,
        // giving a full sphere taller than the requested height.
        float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
        std::vector<glm::vec2> profile, normals;
        std::vector<float> vs;
        auto add = [&](float phi, float yOffset) {
            glm::vec2 n(std::sin(phi), -std::cos(phi));
            profile.push_back(n * radius + glm::vec2(0.0f, yOffset));
            normals.push_back(n);
        };
        // The lower cap ends and the upper one begins with an equator ring. Revolve joins those
        // two rings into the straight wall; when `half` is 0 they coincide and that band's
        // triangles are dropped.
        for (int r = 0; r <= capRings; ++r)
            add(glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings), -half);
        for (int r = 0; r <= capRings; ++r)
            add(glm::half_pi<float>() * (1.0f + static_cast<float>(r) / static_cast<float>(capRings)), half);
        float total = 2.0f * (half + radius);
        // v follows height rather than ring number, so the texture is not squeezed into the caps.
        // With half and radius both 0.5, the lower equator at y = -0.5 gets 0.5 / 2 = 0.25.
        for (const glm::vec2& p : profile) vs.push_back((p.y + half + radius) / total);
        Revolve(b, profile, normals, vs, segments);
        return b.Build("Capsule");
    });
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height)
{
    return Shared(Key("Quad", {width, height}), [&] {
        Builder b;
        glm::vec3 n(0, 0, -1);
        float w = width * 0.5f, h = height * 0.5f;
        uint32_t i0 = b.Vertex({-w, -h, 0}, n, {0, 0});
        uint32_t i1 = b.Vertex({w, -h, 0}, n, {1, 0});
        uint32_t i2 = b.Vertex({w, h, 0}, n, {1, 1});
        uint32_t i3 = b.Vertex({-w, h, 0}, n, {0, 1});
        // These corners wind towards +Z, so Triangle swaps two indices in each half to face -Z.
        b.Quad(i0, i1, i2, i3, n);
        return b.Build("Quad");
    });
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments)
{
    return Shared(Key("Cone", {radius, height, static_cast<float>(segments)}), [&] {
        Builder b;
        float h = height * 0.5f;
        // Side normals lean up by the slope: perpendicular to the generating line.
        glm::vec2 n = glm::normalize(glm::vec2(height, radius));
        uint32_t base = static_cast<uint32_t>(b.verts.size());
        for (int i = 0; i <= segments; ++i)
        {
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float a = glm::two_pi<float>() * u;
            float sx = std::sin(a), cz = std::cos(a);
            b.Vertex({radius * sx, -h, radius * cz}, {n.x * sx, n.y, n.x * cz}, {u, 0.0f});
        }
        for (int i = 0; i < segments; ++i)
        {
            // One apex vertex per side so each carries the normal of its own slice.
            float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            // The normal at the middle of the slice also serves as the outward hint for winding.
            glm::vec3 sn(n.x * std::sin(a), n.y, n.x * std::cos(a));
            uint32_t apex = b.Vertex({0.0f, h, 0.0f}, sn, {(static_cast<float>(i) + 0.5f) / static_cast<float>(segments), 1.0f});
            uint32_t v0 = base + static_cast<uint32_t>(i);
            b.Triangle(v0, v0 + 1, apex, sn);
        }
        Cap(b, radius, -h, -1.0f, segments);
        return b.Build("Cone");
    });
}

void Mesh::SetLod(std::shared_ptr<Mesh> coarser, float distance)
{
    lod = coarser.get() == this ? nullptr : std::move(coarser);
    lodDistance = distance;
}
