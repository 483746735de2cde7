#pragma once
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"
#include "platform/scene/Ref.h"

class IProduct;

/// The interact behaviour of a carton or crate lying in the shop: describes
/// its product and count on focus; its use picks it up. While the tutorial
/// runs, picking up is allowed at steps 1 and 7 only (and advances it).
class ProductInteractBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    IProduct* product = nullptr;  ///< found on the same object at creation (valid while the object lives)

    /// Base creation, then finds the IProduct.
    void OnCreate() override;
    /// Tutorial gate, deselect, hide the description, then raise pickupObject with PickedUp.
    void InteractionEvent() override;

protected:
    /// The product's name, the carton's count and the product's icon.
    void ShowDescription(bool show) override;
};
