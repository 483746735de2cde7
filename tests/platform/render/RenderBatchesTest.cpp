/*
 * Feeds hand-made draw items to RenderBatches and checks the result without a scene or renderer.
 * Build() groups items by mesh and material into batches, each a range of one shared instance
 * array, and SortForView() then reorders the batches for an eye position while the instances stay
 * put. Items hold raw pointers, so the mesh and material references in each test must outlive the
 * calls.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBatches.h"

namespace
{
// The x translation ends up in column 3 of the matrix, which lets the tests recognise an instance
// by its x value.
glm::mat4 At(float x) { return glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}); }
}

TEST(RenderBatchesTest, GroupsByMeshAndMaterialOpaqueFirstInFirstAppearanceOrder)
{
    MeshRef box = Mesh::Box(), ball = Mesh::Sphere();
    MaterialRef red = Material::Color({1, 0, 0, 1}), blue = Material::Color({0, 0, 1, 1});
    MaterialRef glass = Material::Color({1, 1, 1, 0.4f});
    // Items tagged by x so that instance order can be checked.
    std::vector<DrawItem> items = {
        {box.get(), red.get(), At(0), true},   {ball.get(), red.get(), At(1), true},
        {box.get(), glass.get(), At(2), true}, {box.get(), red.get(), At(3), false},
        {box.get(), blue.get(), At(4), true},  {ball.get(), red.get(), At(5), true},
        {nullptr, red.get(), At(6), true},     {box.get(), nullptr, At(7), true},
        {box.get(), red.get(), At(8), false},
    };
    RenderBatches b;
    b.Build(items);
    // The xs list gives the instances in submission order: the red boxes come from items 0, 3 and
    // 8, though other items lie between them.
    struct Expect { const Mesh* mesh; const Material* mat; std::vector<float> xs; bool transparent; bool casts; };
    const Expect expected[] = {
        {box.get(), red.get(), {0, 3, 8}, false, true},
        {ball.get(), red.get(), {1, 5}, false, true},
        {box.get(), blue.get(), {4}, false, true},
        {box.get(), glass.get(), {2}, true, true},
    };
    ASSERT_EQ(b.batches().size(), std::size(expected));
    EXPECT_EQ(b.instanceCount(), 7u);  // the two incomplete items are skipped
    // The running offset proves that the batch ranges follow each other without gaps or overlaps:
    // 3, 2, 1 and 1 instances start at 0, 3, 5 and 6.
    uint32_t offset = 0;
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        const DrawBatch& d = b.batches()[i];
        EXPECT_EQ(d.mesh, expected[i].mesh);
        EXPECT_EQ(d.material, expected[i].mat);
        EXPECT_EQ(d.transparent, expected[i].transparent);
        // One casting item is enough for the whole batch: the red boxes at 3 and 8 do not cast,
        // but the one at 0 does.
        EXPECT_EQ(d.castShadows, expected[i].casts);
        EXPECT_EQ(d.first, offset);
        ASSERT_EQ(d.count, expected[i].xs.size());
        for (uint32_t k = 0; k < d.count; ++k) EXPECT_FLOAT_EQ(b.instances()[d.first + k][3].x, expected[i].xs[k]);
        offset += d.count;
    }
}

TEST(RenderBatchesTest, RebuildReplacesThePreviousFrame)
{
    MeshRef box = Mesh::Box();
    MaterialRef red = Material::Color({1, 0, 0, 1});
    RenderBatches b;
    b.Build({{box.get(), red.get(), At(0), true}, {box.get(), red.get(), At(1), true}});
    // The same mesh and material come back without shadows, so a casting flag or count left over
    // from the first build would show.
    b.Build({{box.get(), red.get(), At(2), false}});
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].count, 1u);
    EXPECT_FALSE(b.batches()[0].castShadows);
    b.Build({});
    EXPECT_TRUE(b.batches().empty());
    EXPECT_EQ(b.instanceCount(), 0u);
}

TEST(RenderBatchesTest, ViewOrderDrawsNearFirstBigSurfacesAfterAndGlassLastFarFirst)
{
    MeshRef box = Mesh::Box();  // bounding radius √3/2 ≈ 0.87 m at scale 1
    MaterialRef m[6];
    // Indices 4 and 5 get alpha 0.5 and so land in the transparent group. The six materials are
    // separate objects, which keeps equal colours from merging into one batch.
    for (int i = 0; i < 6; ++i) m[i] = Material::Color({1, 1, 1, i >= 4 ? 0.5f : 1.0f});
    glm::mat4 floor = glm::scale(glm::mat4(1.0f), {20.0f, 0.1f, 20.0f});  // radius ≈ 14 m: large
    std::vector<DrawItem> items = {
        {box.get(), m[0].get(), At(9), true},   // far
        {box.get(), m[1].get(), floor, true},   // near but large
        {box.get(), m[2].get(), At(2), true},   // near
        {box.get(), m[3].get(), At(5), true},   // middle ...
        {box.get(), m[3].get(), At(-1), true},  // ... with a nearer instance
        {box.get(), m[4].get(), At(3), true},   // glass, near
        {box.get(), m[5].get(), At(8), true},   // glass, far
    };
    RenderBatches b;
    b.Build(items);
    b.SortForView({0, 0, 0});
    // Small opaque batches go by their nearest instance: m[3] at distance 1, m[2] at 2, m[0] at 9.
    // The floor m[1] waits behind them despite its closeness, and the glass ends with 8 before 3.
    const Material* order[] = {m[3].get(), m[2].get(), m[0].get(), m[1].get(), m[5].get(), m[4].get()};
    ASSERT_EQ(b.batches().size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(b.batches()[i].material, order[i]) << i;
    // Instances stay where Build put them.
    const DrawBatch* middle = &b.batches()[0];
    // Sorting must carry first and count along with the batch, or it would draw another batch's
    // instances.
    EXPECT_EQ(middle->count, 2u);
    EXPECT_FLOAT_EQ(b.instances()[middle->first][3].x, 5.0f);
    EXPECT_FLOAT_EQ(b.instances()[middle->first + 1][3].x, -1.0f);
}
