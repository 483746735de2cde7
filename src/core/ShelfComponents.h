#pragma once
#include <vector>

#include "core/FieldLimits.h"
#include "core/ShelfItemData.h"

/// One shelf level of a shelving unit.
struct ShelfComponents
{
    bool isFull = false;                   ///< no vacant slot left
    int shelfIndex = 0;                    ///< the level's index in the unit, from 0
    int shelfProductID = 0;                ///< product kind held, -1 for none
    std::vector<ShelfItemData> shelfItems;  ///< one per slot, in slot order

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("isFull", isFull);
        v.Field("shelfIndex", shelfIndex, FieldLimits{0, 1000, true});
        v.Field("shelfProductID", shelfProductID, FieldLimits{-1, 1e6, true});
        v.Field("shelfItems", shelfItems);
    }
};
