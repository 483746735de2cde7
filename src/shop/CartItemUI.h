#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/CartItem.h"
#include "store/Product.h"

class Text;

/// A cart line on screen: the product's name, "x{0}" cartons, and a minus
/// and a plus button that take one carton off the line or add one.
class CartItemUI : public Component
{
public:
    CartItem currentCartItem;  ///< the line as last shown (its kind names the cart's line)
    ProductRef cartProduct;
    Ref<Text> itemNameTxt;
    Ref<Text> itemQuantityTxt;
    Ref<Text> itemCostTxt;     ///< optional: the line's cost, "${0:0.00}"

    /// Keeps the line and its product; shows the name, "x{0}" with the count and the cost.
    void LoadCartItem(const CartItem& line);
    /// Minus (isLeft) raises DeleteFromCart with the line; plus raises addToCart with its product.
    void ChangeQuantity(bool isLeft);
    /// Does nothing (a cart line buys nothing by itself).
    void BuyItems() {}
};
