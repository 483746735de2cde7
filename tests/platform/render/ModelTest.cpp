/*
 * Builds models with Model::AddPart, which hangs child objects with mesh renderers under a parent
 * object, and checks their hierarchy, combined world bounds and batching. Assertions about the
 * renderer follow a Step(), because its batches reflect the last frame that ran.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "support/SceneFixture.h"

class ModelTest : public SceneFixture
{
};

TEST_F(ModelTest, PartsAreChildRenderersPlacedInTheModelsSpace)
{
    // A little table: a top and four legs of one mesh and material.
    SceneObject& table = scene->CreateObject("Table");
    table.layer = 3;
    table.transform.SetPosition({5, 0, 0});
    MeshRef box = Mesh::Box();
    MaterialRef wood = Material::Color({0.6f, 0.4f, 0.2f, 1});
    Model::AddPart(table, "Top", box, wood, {0, 0.75f, 0}, {1.2f, 0.05f, 0.8f});
    // Bit 0 of i picks the x side and bit 1 the z side, so 0 to 3 visit the four corners: i = 2
    // gives (-0.55, 0.375, 0.35).
    for (int i = 0; i < 4; ++i)
        Model::AddPart(table, "Leg", box, wood, {(i & 1) ? 0.55f : -0.55f, 0.375f, (i & 2) ? 0.35f : -0.35f},
                       {0.05f, 0.75f, 0.05f});
    ASSERT_EQ(table.transform.childCount(), 5);
    EXPECT_EQ(table.transform.GetChild(0)->gameObject().Path(), "Table/Top");
    EXPECT_EQ(table.transform.GetChild(1)->gameObject().layer, 3);

    MeshBounds b;
    ASSERT_TRUE(Model::WorldBounds(table, b));
    // Legs reach the floor; the top is 0.725..0.775 m high and 1.2 m × 0.8 m.
    EXPECT_NEAR(glm::distance(b.min, glm::vec3(4.4f, 0.0f, -0.4f)), 0.0f, 1e-5f);
    // The top sets the x extent, 5 + 1.2 / 2 = 5.6; a leg ends sooner, at 5 + 0.55 + 0.025 =
    // 5.575.
    EXPECT_NEAR(glm::distance(b.max, glm::vec3(5.6f, 0.775f, 0.4f)), 0.0f, 1e-5f);

    Step();
    Renderer& r = scene->Service<Renderer>();
    EXPECT_EQ(r.batchCount(), 1);  // five parts of one mesh + material
    EXPECT_EQ(r.instanceCount(), 5);

    table.transform.SetPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(r.lastBatches().instances()[0][3].x, 0.0f, 1e-6f);  // parts follow the model
}

TEST_F(ModelTest, ModelWithoutEnabledPartsHasNoBounds)
{
    SceneObject& empty = scene->CreateObject("Empty");
    MeshBounds b;
    EXPECT_FALSE(Model::WorldBounds(empty, b));
    // A disabled part must count as no part, so the bounds query still has to fail.
    Model::AddPart(empty, "Hidden", Mesh::Sphere(), Material::Color({1, 1, 1, 1}), {}).SetEnabled(false);
    EXPECT_FALSE(Model::WorldBounds(empty, b));
}
