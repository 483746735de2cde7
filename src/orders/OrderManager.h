#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonManager.h"
#include "orders/OrderClass.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"

class OrderItem;
class OrderPanel;
class Product;
class ProductItem;

/// The customers' orders: while the shop is open and stock stands on the
/// shelves it makes an order now and then from the shelved pieces (reserving
/// them in the inventory ledger), addressed to a free house of the town. It
/// keeps the waiting orders and the single active one. Nothing is saved: the
/// ledger is rebuilt from the shelves at start, so reserved pieces are free
/// stock again after a restart.
class OrderManager : public SingletonManager<OrderManager>
{
public:
    bool isStartOrders = true;   ///< generation is switched on
    bool isDelivering = false;   ///< the player is on a delivery vehicle
    int orderID = 0;             ///< last order number given
    int maximumOrders = 3;       ///< at most this many orders in newOrders
    int maximumItems = 4;        ///< exclusive upper bound of the piece count
    bool newOrderArrived = false;
    float timeBetweenOrders = 2; ///< game seconds left until the next order
    float minTime = 20, maxTime = 40;  ///< bounds of the wait between orders, game seconds
    std::shared_ptr<OrderClass> currentActiveOrder = std::make_shared<OrderClass>();
    /// Generated and not yet loaded or declined, the active one included, in arrival order.
    std::vector<std::shared_ptr<OrderClass>> newOrders;
    Ref<OrderPanel> orderPanel;  ///< the order panel (its tiles)
    /// Invoked when an order is accepted at the tutorial's order step.
    EventList<> tutorialSteps;

    /// Registers the singleton; orderID := 0, timeBetweenOrders := 2.
    void OnCreate() override;
    /// Subscribes newActiveOrder, newOrder (for the panel), deleteOrder and removeOrderItem.
    void OnEnable() override;
    /// Unsubscribes the four.
    void OnDisable() override;
    /// The generation timer, counted in game seconds while the conditions hold.
    void OnUpdate() override;

    /// True while an order may come: open shop, generation on, room in the
    /// list, stock on the shelves, a free address, and during the tutorial
    /// nothing waiting and no delivery under way.
    bool CanGenerate() const;
    /// Makes one order from the free stock (nothing when there is no free address or no stock).
    void GenerateNewOrder();
    /// "Mr." or "Mrs.", a line break and a name drawn from `names`.
    static std::string GetRandomName(const std::vector<std::string>& names);
    /// Handler of newActiveOrder: accepts the tile's order (refused after the
    /// day's end or while another order is active).
    void AddToActiveQueue(OrderClass& order, OrderItem& tile);
    /// May this product go into the parcel? Refuses with "There is no order active" or "Wrong Item".
    bool GetActiveItem(Product& product);
    /// A shelved piece is going into the active order's parcel (before
    /// removeOrderItem): the line it fills, the first unpacked one of its
    /// product, takes it as its piece. The piece that line held goes to the
    /// order line that held the packed piece, or back to free stock when the
    /// packed piece was free (the packed piece, until it has jumped into the
    /// box and left the ledger, is then held in its place and no free stock);
    /// so every unpacked line keeps a piece of its own.
    void TakePackedPiece(ProductItem& item);
    /// Handler of removeOrderItem: marks the packed product's first unpacked line.
    void RemoveItemFromActive(Product& product);
    /// The active order's parcel is in a vehicle: the order and its tile go.
    void RemoveActiveOrder();
    /// Handler of deleteOrder: frees the address, drops the order and gives back its reserved pieces.
    void DeleteOrder(OrderClass& order);
    /// Frees the order's address and drops it from newOrders, leaving the ledger alone.
    void DeleteAfterActiveOrder(OrderClass& order);
    /// A new day: an empty list and active record, a fresh wait.
    void ResetOrders();

    /// The waiting or active order with this number, or nullptr.
    OrderClass* FindOrder(int id) const;

private:
    void SpawnTile(OrderClass& order);
};
