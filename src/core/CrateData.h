#pragma once
#include <vector>

#include "core/CrateComponents.h"

/// The crate file's record ("CrateData.json"): unopened furniture crates in the shop.
struct CrateData
{
    std::vector<CrateComponents> crates;

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("crates", crates);
    }
};
