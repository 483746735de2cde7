/*
 * Checks shadow mapping in two layers. The first tests call the FrameLight geometry directly: a
 * sphere is fitted around the part of the view that receives shadows, and a light box is fitted
 * around such a sphere. The scene test then counts draw calls to see which batches get a caster
 * pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/Camera.h"
#include "support/SceneFixture.h"

namespace
{
// Divides by w so that results are in clip units, where the box runs from -1 to 1 on each axis.
glm::vec3 Project(const glm::mat4& m, const glm::vec3& p)
{
    glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}
}

TEST(ShadowTest, LightBoxHoldsTheFocusSphereAndCastersTowardsTheLight)
{
    // Straight down is parallel to the world's up axis, a direction where a view basis built from
    // that axis alone would collapse.
    const glm::vec3 dirs[] = {glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), {0.0f, -1.0f, 0.0f}, glm::normalize(glm::vec3(1, -0.2f, 0))};
    const glm::vec3 focus(3.0f, 1.0f, -2.0f);
    const float radius = 10.0f;
    const int size = 1000;  // texel = 2 cm
    for (const glm::vec3& d : dirs)
    {
        SCOPED_TRACE(d.x);
        glm::mat4 m = FrameLight::ShadowViewProj(d, focus, radius, size);
        glm::vec3 c = Project(m, focus);
        // Snapping moves the box by less than a texel: 2 / size in clip units.
        EXPECT_LE(std::abs(c.x), 2.0f / size + 1e-5f);
        EXPECT_LE(std::abs(c.y), 2.0f / size + 1e-5f);
        // Any point of the sphere falls inside the box.
        glm::vec3 side = glm::normalize(glm::cross(d, glm::vec3(0.3f, 0.5f, 0.8f)));
        for (const glm::vec3& off : {side, -side, glm::cross(d, side), d, -d})
        {
            // The factor 0.999 keeps the points just inside the sphere, and the tolerance of 2 /
            // size leaves room for the texel snap.
            glm::vec3 p = Project(m, focus + off * radius * 0.999f);
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(p[k]), 1.0f + 2.0f / size) << k;
        }
        // Depth grows along the light; a caster two radii up the light still fits.
        EXPECT_LT(Project(m, focus - d * 2.0f).z, Project(m, focus + d * 2.0f).z);
        // A caster 29 m up the light still lies behind the near plane, so tall objects outside the
        // sphere can shadow it.
        EXPECT_GE(Project(m, focus - d * 2.9f * radius).z, -1.0f);
    }
}

TEST(ShadowTest, MapSphereHoldsTheViewUpToTheShadowDistanceAndNoMore)
{
    const glm::vec3 eye(1.0f, 1.7f, -3.0f);
    const glm::vec3 fwd = glm::normalize(glm::vec3(0.2f, -0.3f, 1.0f));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), fwd));
    const glm::vec3 up = glm::cross(fwd, right);
    const struct { float fov, aspect, near, far; } views[] = {
        {60.0f, 16.0f / 9.0f, 0.05f, 20.0f},  // a wide first-person view: centre at the far end
        {20.0f, 1.0f, 5.0f, 20.0f},           // a narrow one: centre between the ends
        {75.0f, 4.0f / 3.0f, 0.1f, 10.0f},
    };
    for (const auto& v : views)
    {
        SCOPED_TRACE(v.fov);
        float radius = 0.0f;
        // The point on the axis equally far from near and far corners lies at (near + far) / 2 ×
        // (1 + tx² + ty²). For the narrow view that is 12.5 × 1.062 ≈ 13.3, between the ends; for
        // the wide one about 23.9, past the far end at 20, so the centre stays there.
        glm::vec3 c = FrameLight::FrustumSliceSphere(eye, fwd, v.fov, v.aspect, v.near, v.far, radius);
        float ty = std::tan(glm::radians(v.fov) * 0.5f), tx = ty * v.aspect;
        float farthest = 0.0f;
        for (float z : {v.near, v.far})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                {
                    // Half extents grow with depth, so a corner lies tx × z sideways and ty × z up
                    // from the axis.
                    glm::vec3 corner = eye + fwd * z + right * (sx * tx * z) + up * (sy * ty * z);
                    farthest = std::max(farthest, glm::distance(c, corner));
                }
        EXPECT_LE(farthest, radius + 1e-3f);  // every corner inside
        EXPECT_GE(farthest, radius - 1e-3f);  // and the sphere touches the farthest: no wasted map
        EXPECT_NEAR(glm::dot(c - eye, right), 0.0f, 1e-4f);  // on the view's axis
        EXPECT_NEAR(glm::dot(c - eye, up), 0.0f, 1e-4f);
    }
}

class ShadowSceneTest : public SceneFixture
{
};

TEST_F(ShadowSceneTest, ShadowsAddOneCasterPassPerOpaqueCastingBatch)
{
    SceneObject& cam = scene->CreateObject("Camera");
    cam.AddComponent<Camera>();
    Light& sun = scene->CreateObject("Sun").AddComponent<Light>();
    MeshRef box = Mesh::Box();
    MaterialRef solid = Material::Color({1, 1, 1, 1}), glass = Material::Color({1, 1, 1, 0.5f}), other = Material::Color({1, 0, 0, 1});
    // One mesh with three materials makes three batches. Only A can cast: B is transparent and C
    // has casting turned off, hence 3 + 1 calls.
    scene->CreateObject("A").AddComponent<MeshRenderer>(box, solid);
    scene->CreateObject("B").AddComponent<MeshRenderer>(box, glass);
    scene->CreateObject("C").AddComponent<MeshRenderer>(box, other).castShadows = false;
    Renderer& r = scene->Service<Renderer>();
    struct Case { bool shadows; int calls; } cases[] = {{true, 3 + 1}, {false, 3}};
    for (const Case& c : cases)
    {
        sun.shadows = c.shadows;
        Step();
        EXPECT_EQ(r.lastFrame().light.shadows, c.shadows);
        EXPECT_EQ(r.drawCalls(), c.calls);
    }
    sun.shadows = true;
    // The shadow flag is back on, so only the disabled component can account for the missing
    // shadows.
    sun.SetEnabled(false);  // no light: defaults, no shadows
    Step();
    EXPECT_FALSE(r.lastFrame().light.shadows);
    EXPECT_EQ(r.drawCalls(), 3);
}
