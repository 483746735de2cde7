#pragma once
#include <string>

#include "scene/CoreScene.h"
#include "scene/Tuning.h"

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
/// "Shop/Stock/Furniture/<unit kind>", the product and kind that assets/tuning.json "starter"
/// names (a blueberry yogurt carton and a single fridge), standing where it says.
/// Templates: "<product>" (one loose product), "<product>Box" (full carton), "<product>EmptyBox",
/// "<unit kind>" (a shelving unit, with its placement volume "Model/Placement"), "<crate>" (a furniture
/// crate, "SingleRackCrate" ..., with its packed unit, inactive, as first child).
class StockScene
{
public:
    struct Objects
    {
        InventoryManager* inventory = nullptr;
        StoreManager* store = nullptr;
        std::string error;  ///< set when the starter names something the catalogue lacks
    };

    /// Creates the objects above; the catalogues come from `stockFolder` (empty: the folder
    /// shipped with the game). Faults in the catalogue files are error lines naming file and field.
    /// "Shop/Stock/Boxes/<product>Box": where the starter carton stands on the first start.
    static std::string StarterCartonPath(const Tuning::Starter& starter);
    /// "Shop/Stock/Furniture/<unit kind>": where the starter unit stands on the first start.
    static std::string StarterUnitPath(const Tuning::Starter& starter);

    static Objects Build(Scene& scene, const CoreScene::Objects& core, const Tuning::Starter& starter,
                         const std::string& stockFolder = "");
};
