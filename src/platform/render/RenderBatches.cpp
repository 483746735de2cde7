/*
 * Turns a flat item list into instanced batches with a counting layout: one pass counts the
 * instances of each mesh and material pair, the batches are placed and given offsets, and a second
 * pass drops each matrix into its batch's range. SortForView then works on that result, so it has
 * to follow Build. The batches keep the items' raw mesh and material pointers, which must stay
 * valid as long as the batches are used.
 */
#include "platform/render/RenderBatches.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace
{
// The standard library has no hash for pairs. Multiplying the first id before the XOR makes the
// order of the two ids matter.
struct PairHash
{
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const
    {
        return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
};
}

void RenderBatches::Build(const std::vector<DrawItem>& items)
{
    batchList.clear();
    matrices.clear();
    // UINT32_MAX marks items without a mesh or material; they join no batch and the second pass
    // skips them.
    batchOfItem.assign(items.size(), UINT32_MAX);

    std::unordered_map<std::pair<uint64_t, uint64_t>, uint32_t, PairHash> index;
    std::vector<DrawBatch> found;  // in first-appearance order
    for (size_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& it = items[i];
        if (!it.mesh || !it.material) continue;
        auto key = std::make_pair(it.mesh->id(), it.material->id());
        // A new pair gets the index its batch is about to take in `found`; a known pair returns
        // the index it already has.
        auto [pos, fresh] = index.try_emplace(key, static_cast<uint32_t>(found.size()));
        if (fresh)
        {
            DrawBatch b;
            b.mesh = it.mesh;
            b.material = it.material;
            b.transparent = it.material->isTransparent();
            found.push_back(b);
        }
        // The reference is taken after the push_back, which may have moved the vector's elements.
        DrawBatch& b = found[pos->second];
        ++b.count;
        b.castShadows = b.castShadows || it.castShadows;
        batchOfItem[i] = pos->second;
    }

    // Final order: opaque first, then transparent; remember where each found batch went.
    std::vector<uint32_t> placeOf(found.size());
    // Two passes over `found` keep first-appearance order within the opaque and the transparent
    // group, which a single sort by flag would need to be stable to do.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t f = 0; f < found.size(); ++f)
            if (found[f].transparent == (pass == 1))
            {
                placeOf[f] = static_cast<uint32_t>(batchList.size());
                batchList.push_back(found[f]);
            }
    // Counts become start offsets: batches of 3 and 2 instances start at 0 and 3, and the matrix
    // array holds 5.
    uint32_t offset = 0;
    for (DrawBatch& b : batchList)
    {
        b.first = offset;
        offset += b.count;
        b.count = 0;  // refilled below
    }
    matrices.resize(offset);
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (batchOfItem[i] == UINT32_MAX) continue;
        DrawBatch& b = batchList[placeOf[batchOfItem[i]]];
        // The reset count serves as the write cursor, so it is back at its full value once all
        // items are placed.
        matrices[b.first + b.count] = items[i].model;
        ++b.count;
    }
}

void RenderBatches::SortForView(const glm::vec3& eye, float largeRadius)
{
    struct Key
    {
        int group;       // 0 small opaque, 1 large opaque, 2 transparent
        float distance;  // nearest instance centre; negated for transparent (farthest first)
    };
    std::vector<Key> keys(batchList.size());
    for (size_t i = 0; i < batchList.size(); ++i)
    {
        const DrawBatch& b = batchList[i];
        const MeshBounds& mb = b.mesh->bounds();
        // Half the diagonal of the bounds is the radius of a sphere around the mesh; the largest
        // axis scale below stretches it to cover uneven scaling.
        float meshRadius = glm::length(mb.Size()) * 0.5f;
        float nearest = INFINITY;
        bool large = false;
        for (uint32_t k = b.first; k < b.first + b.count; ++k)
        {
            const glm::mat4& m = matrices[k];
            glm::vec3 centre(m * glm::vec4(mb.Center(), 1.0f));
            nearest = std::min(nearest, glm::distance(eye, centre));
            float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
            large = large || meshRadius * scale > largeRadius;
        }
        // Negating the distance lets one ascending sort serve both orders: transparent batches at
        // 2 m and 9 m get -2 and -9, so the farther one is drawn first.
        keys[i] = b.transparent ? Key{2, -nearest} : Key{large ? 1 : 0, nearest};
    }
    std::vector<size_t> order(batchList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices keeps `keys` aligned with the unsorted list, and the stable sort leaves ties
    // in Build's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys[a].group != keys[b].group) return keys[a].group < keys[b].group;
        return keys[a].distance < keys[b].distance;
    });
    std::vector<DrawBatch> sorted;
    sorted.reserve(batchList.size());
    // Each batch moves with its `first` and `count`, so its range still points at the right
    // matrices, which are not touched.
    for (size_t i : order) sorted.push_back(batchList[i]);
    batchList.swap(sorted);
}
