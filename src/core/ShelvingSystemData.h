#pragma once
#include <vector>

#include "core/ShelfData.h"

/// The shelving file's record ("ShelvingSystem.json"): the units in the shop.
struct ShelvingSystemData
{
    std::vector<ShelfData> shelvingSystems;

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("shelvingSystems", shelvingSystems);
    }
};
