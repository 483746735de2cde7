#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/Product.h"

class Image;
class Text;

/// A catalogue tile: the product's picture, name, pieces per carton, sale
/// price per piece and placement. Tapping it puts one carton into the cart.
class StoreItem : public Component
{
public:
    ProductRef currentProduct;
    Ref<Image> productImage;
    Ref<Text> productNameTxt;
    Ref<Text> productQuantityTxt;
    Ref<Text> productPriceTxt;
    Ref<Text> productPlacementTxt;

    /// Keeps the product and shows its icon, name, "{0} Pieces", "${0:0.00}" (sale price) and placement.
    void LoadItemDetails(const ProductRef& product);
    /// Raises addToCart with the tile's product (bound to the tile).
    void AddToCart();
};
