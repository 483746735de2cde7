#pragma once
#include <string>

#include "scene/CoreScene.h"

class Scene;
class StoreManager;
class InventoryManager;

/// Builds the stock side of the shop into a scene, for the world builder:
/// the catalogues of assets/stock with their templates, the two managers and
/// the parents of restored objects.
///
/// Objects (paths are stable):
///   "Managers/InventoryManager", "Managers/StoreManager" (joined to the start-up order, ledger first)
///   "Shop/Stock/Boxes", "Shop/Stock/Furniture", "Shop/Stock/Crates" (parents of cartons, units, crates)
/// On the first start the starter carton is "Shop/Stock/Boxes/<product>Box" and the starter unit
/// "Shop/Stock/Furniture/<unit kind>" (see kStarter... below).
/// Templates: "<product>" (one loose product), "<product>Box" (full carton), "<product>EmptyBox",
/// "<unit kind>" (a shelving unit).
class StockScene
{
public:
    struct Objects
    {
        InventoryManager* inventory = nullptr;
        StoreManager* store = nullptr;
    };

    static constexpr const char* kStarterCartonPath = "Shop/Stock/Boxes/BlueberryYogurtBox";
    static constexpr const char* kStarterUnitPath = "Shop/Stock/Furniture/SingleFridge";

    /// Creates the objects above; the catalogues come from `stockFolder` (empty: the folder
    /// shipped with the game). Faults in the catalogue files are error lines naming file and field.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, const std::string& stockFolder = "");
};
