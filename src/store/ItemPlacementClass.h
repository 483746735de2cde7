#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "store/Item.h"
#include "store/Product.h"
#include "store/ShelfClass.h"

class Transform;
class SceneObject;

/// One shelf level: the product kind it holds and its slot grid. The slot
/// list is either empty or the full grid of the claimed product.
class ItemPlacementClass
{
public:
    bool isFull = false;
    ProductRef productObj;       ///< empty while the level is unclaimed
    Item productType = Item::BlueberryYogurt;  ///< mirrors productObj->productItem
    Ref<SceneObject> itemParent; ///< item holder: products are its children
    std::vector<ShelfClass> shelfItems;
};
