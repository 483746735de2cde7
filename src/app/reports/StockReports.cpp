// Script reports of stock: the ledger, cartons and shelving units.
#include "app/reports/SubsystemReports.h"

#include "platform/scene/Scene.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"

// Reports stock from two sides: totals from the inventory manager's static instance, and the
// cartons and shelving units found in the scene. The queries that take a path check the object and
// its component together and name the path in their error. The two scene-wide counts cannot fail
// and give 0 when nothing is found.
void AddStockReports(std::vector<ScriptReport>& r)
{
    r.push_back({"stock", 0, "stock", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     InventoryManager* inv = InventoryManager::instance.Get();
                     // The error is set before the null return, so a manager that has not started
                     // cannot be mistaken for a stock of 0.
                     if (!inv) e = "the inventory manager has not started yet";
                     return inv ? nlohmann::json(inv->GetStockCount()) : nlohmann::json();
                 }});
    r.push_back({"reserved", 0, "reserved", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     InventoryManager* inv = InventoryManager::instance.Get();
                     if (!inv) e = "the inventory manager has not started yet";
                     return inv ? nlohmann::json(inv->GetReservedCount()) : nlohmann::json();
                 }});
    r.push_back({"carton", 1, "carton PATH", [](Scene& s, auto& a, std::string& e) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     ProductBox* box = o ? o->GetComponent<ProductBox>() : nullptr;
                     if (!box)
                     {
                         e = "no carton at '" + a[0] + "'";
                         return nlohmann::json();
                     }
                     // The quantity is what this one carton holds, read from the carton and not
                     // from the inventory manager.
                     return nlohmann::ordered_json{{"quantity", box->quantity}, {"open", box->isOpen}};
                 }});
    r.push_back({"shelf", 2, "shelf PATH LEVEL", [](Scene& s, auto& a, std::string& e) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     ShelvingSystem* unit = o ? o->GetComponent<ShelvingSystem>() : nullptr;
                     // Starts at -1 so that text which is no number, or one too large for an int,
                     // fails the range check below instead of needing its own error. stoi stops at
                     // the first character that is not a digit, so "2x" is read as level 2.
                     int level = -1;
                     try { level = std::stoi(a[1]); } catch (const std::exception&) {}
                     // Levels count from 0, so a unit with four shelves accepts 0 to 3. The null
                     // test comes first because the size is read through unit.
                     if (!unit || level < 0 || level >= static_cast<int>(unit->itemShelves.size()))
                     {
                         e = "no shelving unit with a level " + a[1] + " at '" + a[0] + "'";
                         return nlohmann::json();
                     }
                     const ItemPlacementClass& l = unit->itemShelves[static_cast<size_t>(level)];
                     int occupied = 0;
                     for (const ShelfClass& slot : l.shelfItems) occupied += slot.isOccupied ? 1 : 0;
                     // A level with no product assigned reports null as its product. full is the
                     // level's own flag and is not worked out from the occupied count.
                     return nlohmann::ordered_json{{"product", l.productObj ? nlohmann::json(l.productObj->productName) : nlohmann::json()},
                                                   {"occupied", occupied}, {"full", l.isFull}};
                 }});
    r.push_back({"cartons", 0, "cartons", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     int n = 0;
                     // Cartons flagged isDispose are left out, so this can be less than the number
                     // of carton objects in the scene.
                     for (ProductBox* b : s.FindObjectsOfType<ProductBox>()) n += b->isDispose ? 0 : 1;
                     return n;
                 }});
    r.push_back({"units", 0, "units", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return s.FindObjectsOfType<ShelvingSystem>().size();
                 }});
}
