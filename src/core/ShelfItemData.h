#pragma once
#include "core/ItemTransform.h"

/// One slot of a shelf level.
struct ShelfItemData
{
    bool isOccupied = false;      ///< a product stands there
    ItemTransform itemTransform;  ///< the slot's position and the product's rotation

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("isOccupied", isOccupied);
        v.Field("itemTransform", itemTransform);
    }
};
