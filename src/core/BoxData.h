#pragma once
#include <vector>

#include "core/SingleBoxData.h"

/// The carton file's record ("BoxData.json"): the stock cartons in the shop.
struct BoxData
{
    std::vector<SingleBoxData> boxes;

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("boxes", boxes);
    }
};
