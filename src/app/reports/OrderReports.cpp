// Script reports of the customers' orders and the town's delivery addresses.
#include "app/reports/SubsystemReports.h"

#include <map>

#include "delivery/DestinationManager.h"
#include "orders/NewBoxSpawner.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace
{
// Turns the order and delivery managers' live data into JSON. The helpers split the work: two
// fetch a manager's static instance or set the error, and two format an address or an order, the
// order using the address in turn. The lambdas first get their manager, return null JSON if it is
// not there, and then format what it holds. The parcel report starts from a scene path instead and
// joins the box found there with the active order.
nlohmann::ordered_json Address(const DestinationClass* d)
{
    // An order or box without a destination gets a null address, so callers need no check of their
    // own.
    if (!d) return nullptr;
    return nlohmann::ordered_json{{"name", d->destinationName},
                                  {"houseNo", d->destinationObject ? d->destinationObject->houseNo : 0},
                                  {"amountPayable", d->amountPayable}};
}

// Summarises an order per product name. Each line of the order counts as one piece, so three lines
// of the same product with one of them parceled give pieces 3 and packed 1 under that name.
nlohmann::ordered_json Order(const OrderClass& o)
{
    std::map<std::string, int> pieces, packed;
    for (const OrderListClass& l : o.orderList)
    {
        // Lines without a product are gathered under the empty name, so the piece counts still add
        // up to the number of lines.
        const std::string name = l.product ? l.product->productName : "";
        pieces[name] += 1;
        // Adding 0 still creates the entry, so packed has the same names as pieces, including
        // those with nothing packed yet.
        packed[name] += l.isParceled ? 1 : 0;
    }
    return nlohmann::ordered_json{{"number", o.orderID},
                                  {"customer", o.orderName},
                                  {"address", Address(o.destination.get())},
                                  {"pieces", pieces},
                                  {"packed", packed},
                                  {"price", o.totalCost},
                                  {"state", o.isActive ? "active" : "waiting"}};
}

// Sets the error only when it returns null, so a caller can return at once on null without adding
// a message.
OrderManager* Orders(std::string& e)
{
    OrderManager* m = OrderManager::instance.Get();
    if (!m) e = "the order manager has not started yet";
    return m;
}

DestinationManager* Destinations(std::string& e)
{
    DestinationManager* m = DestinationManager::instance.Get();
    if (!m) e = "the destination manager has not started yet";
    return m;
}
}

void AddOrderReports(std::vector<ScriptReport>& r)
{
    r.push_back({"orders", 0, "orders", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     OrderManager* m = Orders(e);
                     if (!m) return nlohmann::json();
                     nlohmann::ordered_json list = nlohmann::ordered_json::array();
                     // Entries are dereferenced without a check, so newOrders must not hold empty
                     // pointers.
                     for (const auto& o : m->newOrders) list.push_back(Order(*o));
                     return list;
                 }});
    r.push_back({"activeOrder", 0, "activeOrder", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     OrderManager* m = Orders(e);
                     if (!m) return nlohmann::json();
                     // Having no active order is a normal state: it gives null and leaves the
                     // error empty, unlike a missing manager. An order that is still referenced
                     // but no longer flagged active counts as none.
                     if (!m->currentActiveOrder || !m->currentActiveOrder->isActive) return nullptr;
                     return Order(*m->currentActiveOrder);
                 }});
    r.push_back({"destinations", 0, "destinations", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DestinationManager* m = Destinations(e);
                     if (!m) return nlohmann::json();
                     nlohmann::ordered_json list = nlohmann::ordered_json::array();
                     // Address takes a raw pointer and accepts null, so an empty entry would
                     // appear as null in the list.
                     for (const auto& d : m->currentDestinations) list.push_back(Address(d.get()));
                     return nlohmann::ordered_json{{"open", list}, {"isFinalDestination", m->isFinalDestination}};
                 }});
    r.push_back({"freeAddresses", 0, "freeAddresses", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DestinationManager* m = Destinations(e);
                     if (!m) return nlohmann::json();
                     nlohmann::ordered_json list = nlohmann::ordered_json::array();
                     // Lists house numbers only, and 0 stands for a free destination that has no
                     // object to read a number from.
                     for (const auto& d : m->destinations)
                         if (d->IsFree()) list.push_back(d->destinationObject ? d->destinationObject->houseNo : 0);
                     return list;
                 }});
    r.push_back({"parcel", 1, "parcel PATH", [](Scene& s, auto& a, std::string& e) -> nlohmann::json {
                     // A wrong path and an object that is not a parcel box end in the same error.
                     SceneObject* o = s.Find(a[0]);
                     NewOrderBox* box = o ? o->GetComponent<NewOrderBox>() : nullptr;
                     if (!box)
                     {
                         e = "no parcel box at '" + a[0] + "'";
                         return nlohmann::json();
                     }
                     // The pieces still needed are the active order's, while the box carries its address.
                     int needed = 0;
                     OrderManager* m = OrderManager::instance.Get();
                     // Destinations are compared by pointer, so the box must refer to the active
                     // order's own destination object; an equal name or house number is not
                     // enough. On a match, five lines with two parceled give needed 3. Otherwise
                     // needed stays 0, which therefore does not by itself mean that the box is
                     // complete.
                     if (m && m->currentActiveOrder && m->currentActiveOrder->isActive &&
                         m->currentActiveOrder->destination.get() == box->boxDestination)
                         for (const OrderListClass& l : m->currentActiveOrder->orderList) needed += l.isParceled ? 0 : 1;
                     // packed is the box's own counter, while needed is counted from the order's
                     // lines, so the two come from different sources.
                     return nlohmann::ordered_json{{"address", Address(box->boxDestination)},
                                                   {"packed", box->packedCount},
                                                   {"needed", needed},
                                                   {"sealed", box->isOrderComplete},
                                                   {"open", box->isOpen}};
                 }});
    r.push_back({"boxAmount", 0, "boxAmount", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     NewBoxSpawner* b = NewBoxSpawner::instance.Get();
                     if (!b)
                     {
                         e = "the parcel-box spawner has not started yet";
                         return nlohmann::json();
                     }
                     // The count is asked of the spawner on each query, not kept here.
                     return b->StockCount();
                 }});
}
