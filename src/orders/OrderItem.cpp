/*
 * Fills a tile from a shared order and turns its two buttons into events; the buttons themselves
 * change no order state. OrderManager::AddToActiveQueue answers the accept event and calls
 * ShowActive, so the active marking appears only once the order is really accepted.
 */
#include "orders/OrderItem.h"

#include <fmt/format.h>

#include "core/FPS_Constaints.h"
#include "orders/OrderClass.h"
#include "orders/OrderManager.h"
#include "tutorial/TutorialManager.h"

void OrderItem::LoadItem(const std::shared_ptr<OrderClass>& order)
{
    currentOrder = order;
    if (!order) return;
    // The link back lets OrderManager::RemoveActiveOrder find this tile from the order alone.
    order->orderItem = Ref<OrderItem>(this);
    if (Text* t = orderIDTxt.Get()) t->text = fmt::format("# {}", order->orderID);
    if (Text* t = orderNameTxt.Get()) t->text = order->orderName;
    if (Text* t = itemCountTxt.Get()) t->text = fmt::format("x{}", order->orderCount);
    if (Text* t = totalCostTxt.Get()) t->text = fmt::format("$ {:.2f}", order->totalCost);
}

void OrderItem::ActivateOrder()
{
    if (!currentOrder) return;
    if (currentOrder->isActive)
    {
        FPS_Constaints::newAlert.Raise("Order is already active");
        return;
    }
    // Without an order manager this check is skipped and the event is still raised.
    if (OrderManager::instance && OrderManager::instance->isDelivering)
    {
        FPS_Constaints::newAlert.Raise("Current orders are being Delivered");
        return;
    }
    FPS_Constaints::newActiveOrder.Raise(*currentOrder, *this);
}

void OrderItem::DeclineOrder()
{
    // Declining is blocked for the whole tutorial, not just its order step.
    if (TutorialManager::IsRunning())
    {
        FPS_Constaints::newAlert.Raise("Complete order to Progress");
        return;
    }
    FPS_Constaints::deleteOrderItem.Raise(*this);
}

void OrderItem::ShowActive()
{
    if (SceneObject* o = statusButtonParent.Get()) o->SetActive(false);
    if (SceneObject* o = activeStatus.Get()) o->SetActive(true);
    if (SceneObject* o = activeOuterImage.Get()) o->SetActive(true);
}
