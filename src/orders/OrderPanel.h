#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class OrderClass;
class OrderItem;

/// The order tab of the shop computer: one tile per waiting order, in arrival order.
class OrderPanel : public Component
{
public:
    Template orderUIPrefab;                 ///< one tile (an OrderItem on its root)
    Ref<SceneObject> orderParent;           ///< holder of the tiles
    std::vector<Ref<OrderItem>> orderItems; ///< the tiles, in arrival order
    Ref<SceneObject> orderInfoIcon;         ///< the panel's new-order badge
    Ref<SceneObject> hasOrderTextObject;    ///< "No order is waiting." shown while there is no tile
    Ref<SceneObject> orderMessageObject;    ///< the active order's message
    /// Lays out a tile just made (scene-wired; positions it in the list).
    std::function<void(OrderPanel&)> layout;

    /// Subscribes DeleteOrder to deleteOrderItem, then CheckOrders.
    void OnEnable() override;
    /// Unsubscribes DeleteOrder.
    void OnDisable() override;

    /// Makes the order's tile (named after its number) under orderParent, fills it and lists it.
    void SpawnOrder(const std::shared_ptr<OrderClass>& order);
    /// Raises deleteOrder with the tile's order, then removes and destroys the tile.
    void DeleteOrder(OrderItem& tile);
    /// The no-order text exactly while no tile is listed; consumes the new-order flag.
    void CheckOrders();
};
