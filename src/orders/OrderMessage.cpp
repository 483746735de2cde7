/*
 * Shows packing progress by deriving it from the order's lines. populateOrderMessage sets the
 * order, each updateOrderMessage rebuilds the list of products still to pack, and UISetup draws
 * from that list. When it runs empty the complete button replaces the progress view, and updateUI
 * later switches to the ending view.
 */
#include "orders/OrderMessage.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FPS_Constaints.h"
#include "orders/OrderClass.h"
#include "platform/log/Log.h"
#include "tutorial/TutorialManager.h"

void OrderMessage::OnEnable()
{
    if (SceneObject* o = messageParent.Get()) o->SetActive(true);
    if (SceneObject* o = endingParent.Get()) o->SetActive(false);
    FPS_Constaints::populateOrderMessage.Subscribe(this, &OrderMessage::LoadMessage);
    FPS_Constaints::updateOrderMessage.Subscribe(this, &OrderMessage::UpdateValues);
    FPS_Constaints::updateUI.Subscribe(this, &OrderMessage::UpdateUI);
}

void OrderMessage::OnDisable()
{
    FPS_Constaints::populateOrderMessage.Unsubscribe(this, &OrderMessage::LoadMessage);
    FPS_Constaints::updateOrderMessage.Unsubscribe(this, &OrderMessage::UpdateValues);
    FPS_Constaints::updateUI.Unsubscribe(this, &OrderMessage::UpdateUI);
}

void OrderMessage::LoadMessage(OrderClass& order)
{
    // A plain pointer that UpdateValues reads again later, so the record must outlive its use
    // here.
    currentOrder = &order;
    // A new order's message starts from its own pieces only.
    orderList.clear();
    for (const OrderListClass& l : order.orderList)
        if (!l.isParceled) orderList.push_back(l.product);
    // An order without lines gives a null product, which UISetup shows as an empty name.
    currentProduct = orderList.empty() ? nullptr : orderList.front();
    // The ending view of the order before may still be up when its OK was never
    // pressed: the new order is drawn in the message view, never into a hidden one.
    if (SceneObject* o = messageParent.Get()) o->SetActive(true);
    if (SceneObject* o = endingParent.Get()) o->SetActive(false);
    if (SceneObject* o = progressParent.Get()) o->SetActive(true);
    if (SceneObject* o = completeButton.Get()) o->SetActive(false);
    UISetup();
}

void OrderMessage::UISetup()
{
    const int total = currentOrder ? static_cast<int>(currentOrder->orderList.size()) : 0;
    // With 3 lines and 1 product left, 2 are packed: the text is "2/3" and the bar stands at about
    // 0.67.
    const int packed = total - static_cast<int>(orderList.size());
    if (Text* t = currentItemName.Get()) t->text = currentProduct ? currentProduct->productName : "";
    if (Text* t = orderRemaining.Get()) t->text = fmt::format("{}/{}", packed, total);
    // The cast avoids integer division, which would keep the bar at 0 until the last piece; an
    // order without lines shows an empty bar instead of dividing by zero.
    if (Image* bar = orderCompletionBar.Get()) bar->fillAmount = total > 0 ? static_cast<float>(packed) / total : 0.0f;
}

void OrderMessage::UpdateValues()
{
    if (!currentOrder) return;
    // Follows the order's lines: the entries left are the products of the unpacked lines.
    orderList.clear();
    for (const OrderListClass& l : currentOrder->orderList)
        if (!l.isParceled) orderList.push_back(l.product);
    if (!orderList.empty())
    {
        currentProduct = orderList.front();
        UISetup();
        return;
    }
    // Draws the full count before the view changes; currentProduct still names the last product.
    UISetup();
    if (TutorialManager::IsRunning())
    {
        // During the tutorial the complete button appears only at the order step; at other steps
        // the full progress view stays.
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder)) return;
        TutorialManager* t = TutorialManager::instance.Get();
        if (t->tutorialWaypoint) t->tutorialWaypoint->DeactivateWaypoint();
        if (t->tutorialMessage) t->tutorialMessage->PopulateText("Complete Order");
        tutorialSteps.Invoke();
    }
    Log::Info("Enable End Condition");
    if (SceneObject* o = progressParent.Get()) o->SetActive(false);
    if (SceneObject* o = completeButton.Get()) o->SetActive(true);
}

// Changes no view itself. The box in hand listens for this event, and the ending view waits for
// updateUI.
void OrderMessage::CompletionButton() { FPS_Constaints::completeOrder.Raise(); }

void OrderMessage::UpdateUI()
{
    if (SceneObject* o = messageParent.Get()) o->SetActive(false);
    if (SceneObject* o = endingParent.Get()) o->SetActive(true);
    if (SceneObject* o = completeButton.Get()) o->SetActive(false);
}
