/*
 * Fills a catalogue tile from a product and passes that same product to the cart event when the
 * tile is used.
 */
#include "shop/StoreItem.h"

#include "core/FPS_Constaints.h"
#include "core/Money.h"
#include "platform/scene/EnumNames.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void StoreItem::LoadItemDetails(const ProductRef& product)
{
    currentProduct = product;
    // An empty product is still stored: the tile keeps its previous picture and texts, but
    // AddToCart then does nothing.
    if (!product) return;
    if (Image* i = productImage.Get())
    {
        i->sprite = product->itemImage;
        i->color = product->look.color;  // the picture in the product's own colour
    }
    if (Text* t = productNameTxt.Get()) t->text = product->productName;
    if (Text* t = productQuantityTxt.Get()) t->text = std::to_string(product->quantity) + " Pieces";
    if (Text* t = productPriceTxt.Get()) t->text = Money::Label(product->currentPrice);
    if (Text* t = productPlacementTxt.Get()) t->text = std::string(EnumName(product->placement));
}

void StoreItem::AddToCart()
{
    if (currentProduct) FPS_Constaints::addToCart.Raise(*currentProduct);
}
