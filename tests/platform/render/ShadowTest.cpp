#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/Camera.h"
#include "support/SceneFixture.h"

namespace
{
glm::vec3 Project(const glm::mat4& m, const glm::vec3& p)
{
    glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}
}

TEST(ShadowTest, LightBoxHoldsTheFocusSphereAndCastersTowardsTheLight)
{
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
            glm::vec3 p = Project(m, focus + off * radius * 0.999f);
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(p[k]), 1.0f + 2.0f / size) << k;
        }
        // Depth grows along the light; a caster two radii up the light still fits.
        EXPECT_LT(Project(m, focus - d * 2.0f).z, Project(m, focus + d * 2.0f).z);
        EXPECT_GE(Project(m, focus - d * 2.9f * radius).z, -1.0f);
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
    sun.SetEnabled(false);  // no light: defaults, no shadows
    Step();
    EXPECT_FALSE(r.lastFrame().light.shadows);
    EXPECT_EQ(r.drawCalls(), 3);
}
