#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/Mesh.h"

namespace
{
struct PrimitiveCase
{
    const char* name;
    std::function<MeshRef()> make;
    size_t vertices;
    size_t triangles;
    glm::vec3 min;
    glm::vec3 max;
};

// Counts follow from how each body is built: s segments around, r rings.
// Rings around a pole collapse one triangle of each quad touching the pole.
std::vector<PrimitiveCase> Cases()
{
    const int s = 16;
    return {
        {"Box", [] { return Mesh::Box({2.0f, 1.0f, 0.5f}); }, 24, 12, {-1.0f, -0.5f, -0.25f}, {1.0f, 0.5f, 0.25f}},
        {"Quad", [] { return Mesh::Quad(3.0f, 2.0f); }, 4, 2, {-1.5f, -1.0f, 0.0f}, {1.5f, 1.0f, 0.0f}},
        // side: 2 rings of s+1; caps: centre + s+1 each.
        {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, s); }, 2 * (s + 1) + 2 * (s + 2), 4 * s,
         {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        // (r+1)(s+1) vertices; 2rs triangles less s at each pole.
        {"Sphere", [] { return Mesh::Sphere(1.5f, s, 8); }, 9 * (s + 1), 2 * s * 8 - 2 * s, glm::vec3(-1.5f),
         glm::vec3(1.5f)},
        // 2(k+1) rings; 2k+1 bands, the two polar ones losing s triangles each.
        {"Capsule", [] { return Mesh::Capsule(0.5f, 3.0f, s, 4); }, 10 * (s + 1), 2 * s * 9 - 2 * s,
         {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        // base ring s+1, one apex per side, cap centre + s+1.
        {"Cone", [] { return Mesh::Cone(1.0f, 2.0f, s); }, (s + 1) + s + (s + 2), 2 * s, {-1.0f, -1.0f, -1.0f},
         {1.0f, 1.0f, 1.0f}},
    };
}
}

TEST(MeshTest, PrimitivesHaveExpectedCountsBoundsAndSaneVertices)
{
    for (const PrimitiveCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        MeshRef m = c.make();
        EXPECT_EQ(m->vertices().size(), c.vertices);
        ASSERT_EQ(m->indices().size(), c.triangles * 3);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(m->bounds().min[k], c.min[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(m->bounds().max[k], c.max[k], 1e-4f) << "axis " << k;
        }
        for (const MeshVertex& v : m->vertices())
        {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        for (uint32_t i : m->indices()) ASSERT_LT(i, m->vertices().size());
    }
}

TEST(MeshTest, EveryTriangleWindsOutwardAlongItsNormals)
{
    for (const PrimitiveCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        MeshRef m = c.make();
        const auto& v = m->vertices();
        const auto& idx = m->indices();
        for (size_t t = 0; t < idx.size(); t += 3)
        {
            const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << t / 3;
            // Outward: the face points away from the body's centre.
            glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (std::string(c.name) != "Quad")
            {
                EXPECT_GT(glm::dot(face, centroid - m->bounds().Center()), 0.0f);
            }
        }
    }
}

TEST(MeshTest, CurvedSurfacesLieOnTheirShapes)
{
    MeshRef sphere = Mesh::Sphere(2.0f, 12, 6);
    for (const MeshVertex& v : sphere->vertices())
    {
        EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(v.normal, v.position / 2.0f), 0.0f, 1e-4f);
    }
    // Capsule: every point is `radius` from the axis segment between the two centres.
    const float r = 0.4f, h = 2.0f, half = h / 2.0f - r;
    MeshRef capsule = Mesh::Capsule(r, h, 12, 4);
    for (const MeshVertex& v : capsule->vertices())
    {
        glm::vec3 onAxis(0.0f, std::clamp(v.position.y, -half, half), 0.0f);
        EXPECT_NEAR(glm::distance(v.position, onAxis), r, 1e-4f);
        EXPECT_NEAR(glm::distance(v.normal, (v.position - onAxis) / r), 0.0f, 1e-4f);
    }
    // Cone side normals are perpendicular to the slant from base to apex.
    const float cr = 1.0f, ch = 2.0f;
    MeshRef cone = Mesh::Cone(cr, ch, 8);
    for (const MeshVertex& v : cone->vertices())
    {
        if (std::abs(v.normal.y + 1.0f) < 1e-5f) continue;  // base cap
        glm::vec3 radial = glm::normalize(glm::vec3(v.normal.x, 0.0f, v.normal.z));
        glm::vec3 slant = glm::vec3(0.0f, ch / 2.0f, 0.0f) - (radial * cr + glm::vec3(0.0f, -ch / 2.0f, 0.0f));
        EXPECT_NEAR(glm::dot(v.normal, slant), 0.0f, 1e-4f);
    }
}

TEST(MeshTest, EqualPrimitivesShareOneMeshWhileInUse)
{
    MeshRef a = Mesh::Box({1, 2, 3}), b = Mesh::Box({1, 2, 3});
    EXPECT_EQ(a, b);
    EXPECT_NE(Mesh::Box({1, 2, 4}), a);
    EXPECT_NE(Mesh::Cylinder(0.5f, 1.0f, 12), Mesh::Cylinder(0.5f, 1.0f, 16));
    EXPECT_NE(Mesh::Cone(0.5f, 1.0f), Mesh::Cylinder(0.5f, 1.0f));
    uint64_t oldId = a->id();
    a.reset();
    b.reset();
    EXPECT_NE(Mesh::Box({1, 2, 3})->id(), oldId) << "a released mesh is not kept alive";
}

TEST(MeshTest, TransformedBoundsHoldTheMovedCorners)
{
    MeshBounds b{{-1, -2, -3}, {1, 2, 3}};
    // A quarter turn about Y swaps x and z extents; then a move.
    glm::mat4 m(1.0f);
    m[0] = {0, 0, -1, 0};
    m[2] = {1, 0, 0, 0};
    m[3] = {10, 0, 0, 1};
    MeshBounds t = b.Transformed(m);
    EXPECT_NEAR(glm::distance(t.min, glm::vec3(7, -2, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(t.max, glm::vec3(13, 2, 1)), 0.0f, 1e-5f);
    t.Encapsulate({{0, 5, 0}, {0, 6, 0}});
    EXPECT_FLOAT_EQ(t.min.x, 0.0f);
    EXPECT_FLOAT_EQ(t.max.y, 6.0f);
}
