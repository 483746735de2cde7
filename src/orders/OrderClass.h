#pragma once
#include <memory>
#include <string>
#include <vector>

#include "delivery/DestinationClass.h"
#include "orders/OrderListClass.h"
#include "platform/scene/Ref.h"

class OrderItem;

/// One customer order: its number, the customer, the reserved pieces, the
/// price paid on delivery and the address. Orders are never saved.
class OrderClass
{
public:
    std::string orderName;       ///< "Mr." or "Mrs.", a line break, a last name of the address
    bool isActive = false;       ///< the accepted, active order
    int orderID = 0;             ///< running number from 1 (0: the empty record)
    int orderCount = 0;          ///< pieces ordered (lines in orderList)
    float totalCost = 0;         ///< sum of the pieces' sale prices, dollars
    Ref<OrderItem> orderItem;    ///< its tile on the order panel, once made
    std::shared_ptr<DestinationClass> destination;  ///< the delivery address (empty on the empty record)
    std::vector<OrderListClass> orderList;         ///< one line per piece, in drawing order

    /// Instance numbers of every line's reserved product, in line order.
    std::vector<int> ReservedIDs() const
    {
        std::vector<int> ids;
        for (const OrderListClass& l : orderList) ids.push_back(l.itemInstanceID);
        return ids;
    }
    /// Number of packed lines.
    int PackedCount() const
    {
        int n = 0;
        for (const OrderListClass& l : orderList) n += l.isParceled ? 1 : 0;
        return n;
    }
};
