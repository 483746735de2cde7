#include "platform/render/RenderBatches.h"

#include <unordered_map>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace
{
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
    batchOfItem.assign(items.size(), UINT32_MAX);

    std::unordered_map<std::pair<uint64_t, uint64_t>, uint32_t, PairHash> index;
    std::vector<DrawBatch> found;  // in first-appearance order
    for (size_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& it = items[i];
        if (!it.mesh || !it.material) continue;
        auto key = std::make_pair(it.mesh->id(), it.material->id());
        auto [pos, fresh] = index.try_emplace(key, static_cast<uint32_t>(found.size()));
        if (fresh)
        {
            DrawBatch b;
            b.mesh = it.mesh;
            b.material = it.material;
            b.transparent = it.material->isTransparent();
            found.push_back(b);
        }
        DrawBatch& b = found[pos->second];
        ++b.count;
        b.castShadows = b.castShadows || it.castShadows;
        batchOfItem[i] = pos->second;
    }

    // Final order: opaque first, then transparent; remember where each found batch went.
    std::vector<uint32_t> placeOf(found.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t f = 0; f < found.size(); ++f)
            if (found[f].transparent == (pass == 1))
            {
                placeOf[f] = static_cast<uint32_t>(batchList.size());
                batchList.push_back(found[f]);
            }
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
        matrices[b.first + b.count] = items[i].model;
        ++b.count;
    }
}
