#pragma once
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"
#include "platform/scene/Ref.h"

class ProductItem;

/// The interact behaviour of a loose product on a shelf: describes the product
/// on focus; its use hands the product to a parcel box in hand (productItem).
class ItemInteractBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    Ref<ProductItem> productItem;  ///< found on the same object at creation

    /// Base creation, then finds the ProductItem.
    void OnCreate() override;
    /// Deselects, hides the description and raises productItem with this product.
    void InteractionEvent() override;

protected:
    /// The product's name, a count of 1 and its icon.
    void ShowDescription(bool show) override;
};
