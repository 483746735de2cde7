// Script reports of the shop computer and the stock delivery: the carts, the
// open tab and the deliveries.
#include "app/reports/SubsystemReports.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shop/DeliveryManager.h"
#include "shop/ItemPanel.h"
#include "shop/StoreUI.h"

namespace
{
using json = nlohmann::ordered_json;

// Reports the two shopping carts, the open tab and the progress of deliveries. The cart query
// finds each panel by a fixed scene path and formats its lines, while the other two read the menu
// and the delivery manager directly. The paths must match the scene's hierarchy: a moved cart
// panel shows up as an empty cart, a moved menu as an error.
json Cart(const ItemPanel* p)
{
    json lines = json::array();
    // A missing panel gives the same shape as an empty cart, no lines and a total of 0, so scripts
    // can read both keys without a check.
    if (!p) return json{{"lines", lines}, {"total", 0.0}};
    for (const CartItem& c : p->cartList)
        lines.push_back(json{{"product", c.itemName}, {"count", c.itemCount}, {"cost", c.itemCost}});
    return json{{"lines", lines}, {"total", p->totalCost}};
}

// Null covers both a path that leads nowhere and an object without the panel component; Cart
// accepts either.
const ItemPanel* Panel(Scene& s, const char* path)
{
    SceneObject* o = s.Find(path);
    return o ? o->GetComponent<ItemPanel>() : nullptr;
}

}

void AddShopReports(std::vector<ScriptReport>& r)
{
    r.push_back({"cart", 0, "cart", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return json{{"stock", Cart(Panel(s, "UI/StorePanel/Stock"))},
                                 {"furniture", Cart(Panel(s, "UI/StorePanel/Furniture"))}};
                 }});
    r.push_back({"storeTab", 0, "storeTab", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     SceneObject* menu = s.Find("UI/StorePanel");
                     StoreUI* ui = menu ? menu->GetComponent<StoreUI>() : nullptr;
                     // A component can only come from a menu that was found, so past this check
                     // menu is not null either and can be used below.
                     if (!ui)
                     {
                         e = "there is no shop computer menu";
                         return nullptr;
                     }
                     const int i = ui->currentPanelIndex;
                     // The lower bound is tested before the cast to size_t, where a negative index
                     // would become a huge one. With three panels, 0 to 2 are valid; -1 or 3 is
                     // still reported as the index, but with an empty name.
                     const bool valid = i >= 0 && i < static_cast<int>(ui->panels.size());
                     return json{{"index", i},
                                 {"name", valid ? ui->panels[static_cast<size_t>(i)].panelName : ""},
                                 {"menuOpen", menu->activeInHierarchy()}};
                 }});
    r.push_back({"deliveries", 0, "deliveries", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     DeliveryManager* d = s.FindObjectOfType<DeliveryManager>(true);
                     if (!d)
                     {
                         e = "there is no delivery manager";
                         return nullptr;
                     }
                     int waiting = 0;
                     // Adds up the objects behind the queued lines: two lines with counts 3 and 4
                     // give queuedLines 2 and queuedObjects 7.
                     for (const CartItem& c : d->itemQueue) waiting += c.itemCount;
                     json lines = json::array();
                     // These lines come from spawningItems, a separate list from the queue, so
                     // they are not part of the two queued figures.
                     for (const CartItem& c : d->spawningItems)
                         lines.push_back(json{{"product", c.itemName}, {"count", c.itemCount}});
                     return json{{"delivering", d->isDelivering},
                                 {"queuedLines", d->itemQueue.size()},
                                 {"queuedObjects", waiting},
                                 {"unfinishedLines", lines},
                                 {"created", d->createdCount},
                                 {"point", d->spawnPointIndex}};
                 }});
}
