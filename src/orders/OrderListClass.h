#pragma once
#include "store/Product.h"

/// One ordered piece: the shelved product reserved for it and whether it is packed.
class OrderListClass
{
public:
    bool isParceled = false;  ///< packed into the parcel
    int itemInstanceID = 0;   ///< instance number of the reserved shelved product
    ProductRef product;       ///< catalogue product of the line; a packed product must be this record
};
