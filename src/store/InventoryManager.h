#pragma once
#include <unordered_set>
#include <vector>

#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"

class Product;
class ProductItem;

/// The shop's ledger of sellable stock: the products standing on shelves,
/// split into free stock and products drawn for customer orders. It learns
/// of stock only through the hub (addItem, removeItem) and keeps no file.
///
/// It holds exactly the products that stand on shelves: a packed product
/// leaves whichever list holds it, and a product destroyed by any other way
/// drops out of both lists (they hold references that read empty then).
class InventoryManager : public SingletonManager<InventoryManager>
{
public:
    std::vector<Ref<ProductItem>> inStockItems;      ///< free stock, in order of arrival
    std::vector<Ref<ProductItem>> activeOrderItems;  ///< drawn for an order, not yet packed or given back

    /// Registers the singleton and subscribes to addItem and removeItem.
    void OnCreate() override;
    /// Unsubscribes both.
    void OnDisable() override;

    /// Handler of addItem: appends the product to the free stock.
    void AddToStock(ProductItem& item);
    /// Handler of removeItem (the product was packed): drops it from the reserved
    /// list, or, when another piece of the same kind than the drawn one was
    /// packed, from the free stock.
    void RemoveFromStock(ProductItem& item);
    /// Number of products in the free stock.
    int GetStockCount();
    /// Number of products drawn for orders.
    int GetReservedCount();
    /// Moves the free-stock product at `index` to the reserved list and returns it (nullptr when out of range).
    ProductItem* GetActiveOrderItem(int index);
    /// Gives back reserved products: for each instance number in order, the first
    /// reserved product with it returns to the end of the free stock.
    void RemoveFromActive(const std::vector<int>& itemInstanceIDs);
    /// True while the product with this instance number is drawn for an order.
    bool IsReserved(int itemInstanceID);
    /// Moves the first free product of this catalogue product to the reserved
    /// list and returns it (nullptr when none is free).
    ProductItem* ReserveFreeOf(const Product& product);
    /// Moves this very product from the free stock to the reserved list; false
    /// (and no change) when it is not free stock.
    bool Reserve(ProductItem& item);

private:
    void Prune();
    /// Instance numbers of the products in either list (numbers are never
    /// reused, so one left by a destroyed product does no harm until pruned).
    std::unordered_set<int> listed;
};
