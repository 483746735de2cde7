/*
 * Shows one cart line as text and turns its two buttons into hub events; the cart changes only
 * through their handlers.
 */
#include "shop/CartItemUI.h"

#include "core/FPS_Constaints.h"
#include "core/Money.h"
#include "platform/ui/Text.h"

void CartItemUI::LoadCartItem(const CartItem& line)
{
    currentCartItem = line;
    cartProduct = line.itemProduct;
    if (Text* t = itemNameTxt.Get()) t->text = line.itemName;
    if (Text* t = itemQuantityTxt.Get()) t->text = "x" + std::to_string(line.itemCount);
    if (Text* t = itemCostTxt.Get()) t->text = Money::Label(line.itemCost);
}

void CartItemUI::ChangeQuantity(bool isLeft)
{
    if (isLeft)
    {
        // A copy, since a handler that refreshes this line can overwrite currentCartItem.
        CartItem line = currentCartItem;
        FPS_Constaints::DeleteFromCart.Raise(line);
    }
    else if (cartProduct)
        FPS_Constaints::addToCart.Raise(*cartProduct);
}
