#pragma once
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

class OrderClass;

/// One order's tile on the order panel: number, customer, pieces and price,
/// with the accept and decline buttons under statusButtonParent.
class OrderItem : public Component
{
public:
    std::shared_ptr<OrderClass> currentOrder;  ///< the order shown
    Ref<SceneObject> activeOuterImage;         ///< frame shown on the active order's tile
    Ref<SceneObject> activeStatus;             ///< the active marking
    Ref<SceneObject> statusButtonParent;       ///< holds accept and decline
    Ref<Text> orderIDTxt, orderNameTxt, itemCountTxt, totalCostTxt;

    /// Shows the order: "# {0}", the two-line name, "x{0}", "$ {0:0.00}"; the order's orderItem := this tile.
    void LoadItem(const std::shared_ptr<OrderClass>& order);
    /// The accept button: refused when already active ("Order is already active") or while
    /// delivering ("Current orders are being Delivered"); otherwise raises newActiveOrder.
    void ActivateOrder();
    /// The decline button: refused while the tutorial runs ("Complete order to Progress");
    /// otherwise raises deleteOrderItem with this tile.
    void DeclineOrder();
    /// The tile of the accepted order: buttons hidden, active marking and frame shown.
    void ShowActive();
};
