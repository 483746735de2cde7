/*
 * Free and reserved stock are two lists of references, and a product changes state by being erased
 * from one list and appended to the other. Arrivals and departures come in as hub events, and the
 * set of instance numbers decides whether such an event has any effect. The counts and the draw by
 * index prune emptied references first; the searches prune nothing and simply pass over them.
 */
#include "store/InventoryManager.h"

#include <algorithm>

#include "core/FPS_Constaints.h"
#include "store/ProductItem.h"

void InventoryManager::OnCreate()
{
    SingletonManager<InventoryManager>::OnCreate();
    // A duplicate stops before subscribing, so one addItem event is not recorded by two ledgers.
    if (IsDuplicate()) return;
    FPS_Constaints::addItem.Subscribe(this, &InventoryManager::AddToStock);
    FPS_Constaints::removeItem.Subscribe(this, &InventoryManager::RemoveFromStock);
}

void InventoryManager::OnDisable()
{
    FPS_Constaints::addItem.Unsubscribe(this, &InventoryManager::AddToStock);
    FPS_Constaints::removeItem.Unsubscribe(this, &InventoryManager::RemoveFromStock);
}

void InventoryManager::AddToStock(ProductItem& item)
{
    // A product stands on one shelf slot at a time; never count it twice.
    if (!listed.insert(item.gameObject().GetInstanceID()).second) return;
    inStockItems.emplace_back(&item);
}

void InventoryManager::RemoveFromStock(ProductItem& item)
{
    // The number is erased before either list is searched, so a second removeItem for the same
    // product, or one for a product never added, ends here and leaves both lists alone.
    if (listed.erase(item.gameObject().GetInstanceID()) == 0) return;
    auto same = [&](const Ref<ProductItem>& r) { return r.Get() == &item; };
    if (auto it = std::ranges::find_if(activeOrderItems, same); it != activeOrderItems.end())
    {
        activeOrderItems.erase(it);
        return;
    }
    if (auto it = std::ranges::find_if(inStockItems, same); it != inStockItems.end()) inStockItems.erase(it);
}

void InventoryManager::Prune()
{
    size_t dropped = std::erase_if(inStockItems, [](const Ref<ProductItem>& r) { return !r; }) +
                     std::erase_if(activeOrderItems, [](const Ref<ProductItem>& r) { return !r; });
    if (dropped == 0) return;
    // An emptied reference can no longer tell its instance number, so the set cannot be corrected
    // entry by entry. It is rebuilt from the survivors, which are all non-empty after the sweep
    // above.
    listed.clear();
    for (const auto* list : {&inStockItems, &activeOrderItems})
        for (const Ref<ProductItem>& r : *list) listed.insert(r->gameObject().GetInstanceID());
}

int InventoryManager::GetStockCount()
{
    Prune();
    return static_cast<int>(inStockItems.size());
}

int InventoryManager::GetReservedCount()
{
    Prune();
    return static_cast<int>(activeOrderItems.size());
}

ProductItem* InventoryManager::GetActiveOrderItem(int index)
{
    Prune();
    // The range is checked after pruning, so the index counts living products. With three free
    // products 0 to 2 are valid, and drawing index 0 shifts the rest down, so the next one is
    // again at 0.
    if (index < 0 || index >= static_cast<int>(inStockItems.size())) return nullptr;
    Ref<ProductItem> item = inStockItems[static_cast<size_t>(index)];
    activeOrderItems.push_back(item);
    inStockItems.erase(inStockItems.begin() + index);
    return item.Get();
}

void InventoryManager::RemoveFromActive(const std::vector<int>& itemInstanceIDs)
{
    for (int id : itemInstanceIDs)
    {
        auto it = std::ranges::find_if(activeOrderItems, [&](const Ref<ProductItem>& r) {
            return r && r->gameObject().GetInstanceID() == id;
        });
        // An instance number listed twice is found once and skipped the second time, because the
        // product has already left the reserved list.
        if (it == activeOrderItems.end()) continue;
        Ref<ProductItem> item = *it;
        activeOrderItems.erase(it);
        inStockItems.push_back(item);
    }
}

bool InventoryManager::IsReserved(int itemInstanceID)
{
    return std::ranges::any_of(activeOrderItems, [&](const Ref<ProductItem>& r) {
        return r && r->gameObject().GetInstanceID() == itemInstanceID;
    });
}

ProductItem* InventoryManager::ReserveFreeOf(const Product& product)
{
    auto it = std::ranges::find_if(inStockItems, [&](const Ref<ProductItem>& r) {
        // Records are matched by address, so an equal copy of a catalogue record would find
        // nothing.
        return r && r->product.get() == &product;
    });
    if (it == inStockItems.end()) return nullptr;
    Ref<ProductItem> item = *it;
    inStockItems.erase(it);
    activeOrderItems.push_back(item);
    return item.Get();
}

bool InventoryManager::Reserve(ProductItem& item)
{
    auto it = std::ranges::find_if(inStockItems, [&](const Ref<ProductItem>& r) { return r.Get() == &item; });
    if (it == inStockItems.end()) return false;
    // The reference is copied out first, because the erase invalidates the iterator.
    Ref<ProductItem> held = *it;
    inStockItems.erase(it);
    activeOrderItems.push_back(held);
    return true;
}
