/*
 * Caches the product piece beside it at creation and uses that one reference twice: to fill the
 * description panel on focus and, on use, to pass the piece on by event.
 */
#include "interaction/ItemInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "platform/scene/SceneObject.h"
#include "store/ProductItem.h"

void ItemInteractBehavior::OnCreate()
{
    InteractBehavior::OnCreate();
    productItem = Ref<ProductItem>(GetComponent<ProductItem>());
}

void ItemInteractBehavior::ShowDescription(bool show)
{
    UIManager* ui = UIManager::instance.Get();
    ProductItem* item = productItem.Get();
    if (!ui) return;
    if (!show || !item || !item->product)
        ui->ItemDescription(false, "", 0, "");
    else
        ui->ItemDescription(true, item->product->productName, 1, item->product->itemImage);
}

void ItemInteractBehavior::InteractionEvent()
{
    OnDeselect();
    ShowDescription(false);
    // The event takes a reference, so nothing is raised when no piece is there.
    if (ProductItem* item = productItem.Get()) FPS_Constaints::productItem.Raise(*item);
}
