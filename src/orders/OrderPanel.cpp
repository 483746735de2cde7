/*
 * Keeps the list of order tiles in step with the orders and the scene. While the panel is enabled,
 * deleteOrderItem events reach DeleteOrder; both it and SpawnOrder change orderItems, run layout
 * on the result and end in CheckOrders, which refreshes the no-order text and the badge.
 */
#include "orders/OrderPanel.h"

#include <algorithm>
#include <string>

#include "core/FPS_Constaints.h"
#include "orders/OrderClass.h"
#include "orders/OrderItem.h"
#include "orders/OrderManager.h"

void OrderPanel::OnEnable()
{
    FPS_Constaints::deleteOrderItem.Subscribe(this, &OrderPanel::DeleteOrder);
    CheckOrders();
}

void OrderPanel::OnDisable() { FPS_Constaints::deleteOrderItem.Unsubscribe(this, &OrderPanel::DeleteOrder); }

void OrderPanel::SpawnOrder(const std::shared_ptr<OrderClass>& order)
{
    if (!order || !orderUIPrefab.build) return;
    SceneObject& obj = scene().Instantiate(orderUIPrefab, orderParent.Get());
    obj.name = std::to_string(order->orderID);  // a tile's path names its order
    OrderItem* tile = obj.GetComponent<OrderItem>();
    if (!tile) return;
    tile->LoadItem(order);
    orderItems.emplace_back(tile);
    if (layout) layout(*this);
    CheckOrders();
}

void OrderPanel::DeleteOrder(OrderItem& tile)
{
    // The order manager frees the address and the reserved stock first.
    if (tile.currentOrder) FPS_Constaints::deleteOrder.Raise(*tile.currentOrder);
    // Unlisted before layout and CheckOrders run, so neither counts this tile.
    std::erase_if(orderItems, [&](const Ref<OrderItem>& r) { return !r || r.Get() == &tile; });
    scene().Destroy(tile.gameObject());
    if (layout) layout(*this);
    CheckOrders();
}

void OrderPanel::CheckOrders()
{
    // Dead references go first, otherwise a destroyed tile would keep the list non-empty and the
    // no-order text hidden.
    std::erase_if(orderItems, [](const Ref<OrderItem>& r) { return !r; });
    if (SceneObject* t = hasOrderTextObject.Get()) t->SetActive(orderItems.empty());
    if (OrderManager* m = OrderManager::instance.Get(); m && m->newOrderArrived)
    {
        m->newOrderArrived = false;
        if (SceneObject* icon = orderInfoIcon.Get()) icon->SetActive(false);
    }
}
