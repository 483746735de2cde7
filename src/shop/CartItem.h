#pragma once
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "store/Item.h"
#include "store/Product.h"

class CartItemUI;

/// One paid-for cart line: a number of cartons (or crates) of one product
/// kind and their price. The cart makes them; the delivery manager copies
/// them when the cart is paid and creates `itemCount` objects from `itemPrefab`.
class CartItem
{
public:
    ProductRef itemProduct;         ///< the catalogue record
    std::string itemName;           ///< the product's productName
    Item itemType = Item::BlueberryYogurt;  ///< the product's kind; lines are matched by it
    int itemCount = 0;              ///< cartons, 1 to 10
    float itemCost = 0.0f;          ///< the line's price, dollars
    float deliveryTime = 0.0f;      ///< not set by the cart (0)
    Template itemPrefab;            ///< what the delivery creates (the product's productBoxPrefab)
    Ref<CartItemUI> cartItemUIItem; ///< the line on screen

    /// An empty line: no product, no cartons.
    CartItem() = default;
    /// Product, name, kind, count, price, template and screen line, in that order.
    CartItem(ProductRef product, std::string name, Item type, int count, float cost, Template prefab, Ref<CartItemUI> ui)
        : itemProduct(std::move(product)), itemName(std::move(name)), itemType(type), itemCount(count), itemCost(cost),
          itemPrefab(std::move(prefab)), cartItemUIItem(std::move(ui))
    {
    }
};
