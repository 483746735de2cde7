/*
 * Runs orders from creation to removal. OnUpdate counts the wait down while CanGenerate holds,
 * GenerateNewOrder builds a record from shelved pieces and lists it in newOrders, and
 * AddToActiveQueue makes one record the active order. During packing, TakePackedPiece has to run
 * before RemoveItemFromActive so that both pick the same line, and RemoveActiveOrder ends the
 * order. Lines name their pieces by instance number, so these numbers and the ledger's
 * reservations must change together.
 */
#include "orders/OrderManager.h"

#include <algorithm>

#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "delivery/DestinationManager.h"
#include "orders/OrderItem.h"
#include "orders/OrderPanel.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"
#include "store/InventoryManager.h"
#include "store/ProductItem.h"
#include "tutorial/TutorialManager.h"

void OrderManager::OnCreate()
{
    SingletonManager<OrderManager>::OnCreate();
    if (IsDuplicate()) return;
    orderID = 0;
    // Replaces any value set on the component, so the first order comes after two seconds of
    // fulfilled conditions.
    timeBetweenOrders = 2;
}

void OrderManager::OnEnable()
{
    FPS_Constaints::newActiveOrder.Subscribe(this, &OrderManager::AddToActiveQueue);
    FPS_Constaints::newOrder.Subscribe(this, &OrderManager::SpawnTile);
    FPS_Constaints::deleteOrder.Subscribe(this, &OrderManager::DeleteOrder);
    FPS_Constaints::removeOrderItem.Subscribe(this, &OrderManager::RemoveItemFromActive);
}

void OrderManager::OnDisable()
{
    FPS_Constaints::newActiveOrder.Unsubscribe(this, &OrderManager::AddToActiveQueue);
    FPS_Constaints::newOrder.Unsubscribe(this, &OrderManager::SpawnTile);
    FPS_Constaints::deleteOrder.Unsubscribe(this, &OrderManager::DeleteOrder);
    FPS_Constaints::removeOrderItem.Unsubscribe(this, &OrderManager::RemoveItemFromActive);
}

bool OrderManager::CanGenerate() const
{
    GameManager* game = GameManager::instance.Get();
    InventoryManager* ledger = InventoryManager::instance.Get();
    DestinationManager* addresses = DestinationManager::instance.Get();
    if (!game || !game->isStoreOpen || !isStartOrders) return false;
    // The active order stays in newOrders and so takes up one of the places.
    if (static_cast<int>(newOrders.size()) >= maximumOrders) return false;
    if (!ledger || ledger->GetStockCount() < 1) return false;
    // No order comes while every address carries an order or a parcel.
    if (!addresses || addresses->FreeCount() < 1) return false;
    // The tutorial handles one order at a time: the next waits until the list is empty and the
    // delivery is over.
    if (TutorialManager::IsRunning() && (!newOrders.empty() || isDelivering)) return false;
    return true;
}

void OrderManager::OnUpdate()
{
    if (!CanGenerate()) return;
    // The wait only shrinks in frames that pass CanGenerate; a closed shop or empty shelves pause
    // it without resetting it.
    timeBetweenOrders -= Time::deltaTime();
    if (timeBetweenOrders > 0) return;
    isStartOrders = false;
    GenerateNewOrder();
}

void OrderManager::GenerateNewOrder()
{
    InventoryManager* ledger = InventoryManager::instance.Get();
    DestinationManager* addresses = DestinationManager::instance.Get();
    const int stock = ledger ? ledger->GetStockCount() : 0;
    DestinationClass* address = addresses ? addresses->GetDestination() : nullptr;
    // The timer is not renewed on this path, so the next frame that passes CanGenerate tries again
    // at once.
    if (stock < 1 || !address)
    {
        // Nothing to order or nowhere to send it: try again once things change.
        isStartOrders = true;
        return;
    }
    // The upper bound is exclusive: with maximumItems 4 the draw gives 1 to 3. The floor of 2
    // keeps the range from being empty, so a maximum of 1 or less still gives one piece.
    int n = Random::Range(1, std::max(2, maximumItems));
    // A draw of 3 with 2 pieces in stock becomes an order of 2.
    if (n >= stock) n = stock;
    orderID += 1;
    newOrderArrived = true;
    FPS_Constaints::turnOnShopInfo.Raise();

    auto order = std::make_shared<OrderClass>();
    order->orderID = orderID;
    order->orderCount = n;
    order->destination = addresses->Find(*address);
    order->orderName = GetRandomName(address->destinationObject ? address->destinationObject->lastNames
                                                                : std::vector<std::string>{});
    for (int i = 0; i < n; ++i)
    {
        // The stock count is read again for each draw, so the index fits the stock as it is after
        // the earlier draws.
        const int index = Random::Range(0, ledger->GetStockCount());
        ProductItem* piece = ledger->GetActiveOrderItem(index);
        if (!piece) break;
        OrderListClass line;
        line.itemInstanceID = piece->gameObject().GetInstanceID();
        line.product = piece->product;
        order->orderList.push_back(line);
        if (piece->product) order->totalCost += piece->product->currentPrice;
    }
    // The loop can stop early on a null piece, so the count is taken from the lines really made,
    // before the tile shows it.
    order->orderCount = static_cast<int>(order->orderList.size());
    address->amountPayable = order->totalCost;
    FPS_Constaints::showOrderAlert.Raise();
    // Must come before newOrder is raised: SpawnTile looks the record up in newOrders and makes no
    // tile if it is not there.
    newOrders.push_back(order);
    timeBetweenOrders = Random::Range(minTime, maxTime);
    Log::InfoF("Order #{}: {} pieces for {} (${:.2f})", order->orderID, order->orderCount, address->destinationName,
               order->totalCost);
    FPS_Constaints::newOrder.Raise(*order);
    isStartOrders = true;
    FPS_Constaints::playSound.Raise(SoundEffects::NewOrder);
}

std::string OrderManager::GetRandomName(const std::vector<std::string>& names)
{
    const int t = Random::Range(0, 2);
    std::string last;
    if (!names.empty()) last = names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
    return std::string(t == 1 ? "Mr." : "Mrs.") + "\n" + last;
}

void OrderManager::SpawnTile(OrderClass& order)
{
    OrderPanel* panel = orderPanel.Get();
    if (!panel) return;
    // The event carries a plain reference, but the tile needs shared ownership, so the owning
    // pointer is found by comparing addresses.
    for (const auto& o : newOrders)
        if (o.get() == &order) panel->SpawnOrder(o);
}

void OrderManager::AddToActiveQueue(OrderClass& order, OrderItem& tile)
{
    if (TutorialManager::IsAt(TutorialStep::FirstOrder))
    {
        TutorialManager* t = TutorialManager::instance.Get();
        if (t->tutorialWaypoint && t->newBox) t->tutorialWaypoint->SetWaypoint(t->newBox->transform, {0, 1, 0});
        if (t->tutorialMessage) t->tutorialMessage->PopulateText("Pick up Box");
        tutorialSteps.Invoke();
    }
    GameManager* game = GameManager::instance.Get();
    if (game && game->isDayEnded && game->isDayEnded())
    {
        FPS_Constaints::newAlert.Raise("Start New Day To Receive Orders");
        return;
    }
    // The empty starting record and a finished order both have isActive false, so neither blocks
    // the next acceptance.
    if (currentActiveOrder && currentActiveOrder->isActive)
    {
        FPS_Constaints::newAlert.Raise("Order already active");
        return;
    }
    // The manager must share ownership of the active order, because the record can leave newOrders
    // while it is still being packed.
    std::shared_ptr<OrderClass> shared;
    for (const auto& o : newOrders)
        if (o.get() == &order) shared = o;
    // An order left on the panel from the day before (ResetOrders) is still the tile's.
    if (!shared) shared = tile.currentOrder;
    if (!shared) return;
    shared->isActive = true;
    tile.ShowActive();
    currentActiveOrder = shared;
    if (OrderPanel* panel = orderPanel.Get())
        if (SceneObject* message = panel->orderMessageObject.Get()) message->SetActive(true);
    FPS_Constaints::populateOrderMessage.Raise(*shared);
}

bool OrderManager::GetActiveItem(Product& product)
{
    if (!currentActiveOrder || currentActiveOrder->orderList.empty())
    {
        FPS_Constaints::newAlert.Raise("There is no order active");
        return false;
    }
    // Products are compared by record address, not by name or value. With two lines of one product
    // and one of them packed, the answer is still true; once both are packed it is "Wrong Item".
    for (const OrderListClass& l : currentActiveOrder->orderList)
        if (l.product.get() == &product && !l.isParceled) return true;
    FPS_Constaints::newAlert.Raise("Wrong Item");
    return false;
}

void OrderManager::TakePackedPiece(ProductItem& item)
{
    InventoryManager* ledger = InventoryManager::instance.Get();
    if (!ledger || !currentActiveOrder || !item.product) return;
    auto& lines = currentActiveOrder->orderList;
    // The same test as in RemoveItemFromActive: first unpacked line of this product. If the two
    // differed, one line would get the piece and another the packed mark.
    auto fills = std::ranges::find_if(lines, [&](const OrderListClass& l) {
        return !l.isParceled && l.product.get() == item.product.get();
    });
    const int packed = item.gameObject().GetInstanceID();
    // With no line to fill, or when the player took exactly the reserved piece, there is nothing
    // to exchange.
    if (fills == lines.end() || fills->itemInstanceID == packed) return;
    const int own = fills->itemInstanceID;
    // Say the line held piece 7 and the player packs piece 9: the line now names 9, and 7 is left
    // to be handed on below.
    fills->itemInstanceID = packed;

    // The unpacked line, of any order still listed, that held the packed piece
    // (the active order's own later line of the same product included).
    OrderListClass* holder = nullptr;
    // Skips the line just filled, which already names the packed piece and would otherwise find
    // itself. Packed lines are skipped because they no longer wait for a piece. The first match is
    // kept, so visiting the active order again through newOrders or its tile changes nothing.
    auto search = [&](OrderClass& order) {
        for (OrderListClass& l : order.orderList)
            if (!holder && &l != &*fills && !l.isParceled && l.itemInstanceID == packed) holder = &l;
    };
    search(*currentActiveOrder);
    for (const auto& o : newOrders) search(*o);
    // Orders left on the panel from the day before are no longer listed but still wait.
    if (OrderPanel* panel = orderPanel.Get())
        for (const Ref<OrderItem>& tile : panel->orderItems)
            if (tile && tile->currentOrder) search(*tile->currentOrder);

    if (!holder)
    {
        // A free piece (or one no order names any more): it is the line's hold
        // now, so no order drawn while it jumps into the box can take it, and
        // the line's own hold is free stock again.
        ledger->Reserve(item);
        // In the example, 9 is now reserved and 7 can be drawn for another order.
        ledger->RemoveFromActive({own});
        return;
    }
    // In the example, another line was waiting for 9 and gets 7 instead. Only the number moves,
    // since 7 is already reserved.
    if (ledger->IsReserved(own))
    {
        holder->itemInstanceID = own;
        return;
    }
    // The line's own piece is gone: the other order takes a free piece of the product, if any.
    if (ProductItem* spare = ledger->ReserveFreeOf(*item.product))
        holder->itemInstanceID = spare->gameObject().GetInstanceID();
    else
        Log::InfoF("No shelved {} left to hold for a waiting order", item.product->productName);
}

void OrderManager::RemoveItemFromActive(Product& product)
{
    if (currentActiveOrder)
        for (OrderListClass& l : currentActiveOrder->orderList)
            if (!l.isParceled && l.product.get() == &product)
            {
                // Set before the event, because OrderMessage::UpdateValues rebuilds its list from
                // this flag. One call marks one line, so two pieces of the same product need two
                // calls.
                l.isParceled = true;
                Log::Info("RemoveItemFromActive");
                FPS_Constaints::updateOrderMessage.Raise();
                return;
            }
    FPS_Constaints::newAlert.Raise("Item Not Part of Order");
}

void OrderManager::RemoveActiveOrder()
{
    // This copy keeps the record alive through the calls below, which drop it from the list and
    // may remove its tile.
    std::shared_ptr<OrderClass> order = currentActiveOrder;
    if (!order) return;
    // The record stays in currentActiveOrder after this; clearing the flag is what lets
    // AddToActiveQueue accept another order.
    order->isActive = false;
    OrderItem* tile = order->orderItem.Get();
    OrderPanel* panel = orderPanel.Get();
    if (panel && tile) panel->DeleteOrder(*tile);
    else DeleteOrder(*order);
    // Harmless when the order has already been dropped: the flag is cleared again and the erase
    // finds nothing.
    DeleteAfterActiveOrder(*order);
}

void OrderManager::DeleteOrder(OrderClass& order)
{
    if (order.destination) order.destination->inOrderQueue = false;
    // Keep the record alive while it is dropped: the caller may hold only a reference.
    std::shared_ptr<OrderClass> keep;
    for (const auto& o : newOrders)
        if (o.get() == &order) keep = o;
    // Compares addresses, so only this record goes; an order that is no longer listed passes
    // through and still gives back its pieces below.
    std::erase_if(newOrders, [&](const auto& o) { return o.get() == &order; });
    if (InventoryManager* ledger = InventoryManager::instance.Get())
    {
        // Every line's piece that is still reserved goes back. A packed line
        // names the piece that went into the parcel (TakePackedPiece), which has
        // left the ledger, so giving back its number does nothing.
        ledger->RemoveFromActive(order.ReservedIDs());
    }
}

void OrderManager::DeleteAfterActiveOrder(OrderClass& order)
{
    if (order.destination) order.destination->inOrderQueue = false;
    std::erase_if(newOrders, [&](const auto& o) { return o.get() == &order; });
}

void OrderManager::ResetOrders()
{
    // Only the list lets go here. A tile still on the panel holds its own shared pointer, so its
    // order can be accepted later, and the ledger keeps that order's reservations.
    newOrders.clear();
    // A fresh empty record instead of null: GetActiveItem then reports that no order is active
    // because it has no lines.
    currentActiveOrder = std::make_shared<OrderClass>();
    timeBetweenOrders = Random::Range(minTime, maxTime);
}

OrderClass* OrderManager::FindOrder(int id) const
{
    // Searches the list only, so an order that survives on its tile after ResetOrders is not
    // found. Numbers start at 1, so 0 gives nullptr.
    for (const auto& o : newOrders)
        if (o->orderID == id) return o.get();
    return nullptr;
}
