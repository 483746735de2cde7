#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/Product.h"

class ShelvingSystem;

/// The component on every loose product: its catalogue record and, while it
/// stands on a shelf, the unit and level it stands on.
class ProductItem : public Component
{
public:
    int shelfIndex = 0;               ///< level index within currentShelving
    ProductRef product;               ///< authored on the template
    Ref<ShelvingSystem> currentShelving;  ///< empty while the product lies in a carton

    /// Frees this product's slot on its unit (before it is packed into a parcel).
    void RemoveFromShelf();
};
