#pragma once
#include <string>

#include "scene/CoreScene.h"

class Scene;
class SceneObject;
class StoreUI;
class ItemPanel;
class DeliveryManager;
class ExpansionManager;
class ShopButton;

/// Builds buying into a scene: the shop computer's menu (tabs, the stock and
/// furniture catalogues with their carts, the store upgrades), the heads-up
/// shop button's action, the stock delivery with its delivery points, and
/// the store expansion with the shop shell that follows its walls. Tuning
/// comes from assets/buying.json (a faulty file is an error line naming file
/// and field; the build then stops short of delivery and expansion).
/// Call after the core, the HUD (its menu and cart button are the UI manager's), the shop shell and the stock are built.
///
/// Paths (stable):
///   "UI/StorePanel/Tabs/<Orders|Stock|Furniture|Upgrades>" (tab buttons, each with "Badge" but Orders),
///   "UI/StorePanel/Tabs/Selector";
///   "UI/StorePanel/Orders" (its text "Empty");
///   "UI/StorePanel/Stock" and "UI/StorePanel/Furniture", each with
///     "Catalogue/Tiles/<productName>" (tiles: "Image", "Name", "Pieces", "Price", "Placement"),
///     "Cart/Lines/<productName>" (lines: "Name", "Count", "Minus", "Plus"),
///     "Cart/Total", "Cart/Buy", and (stock only) "Cart/Hand";
///   "UI/StorePanel/Upgrades" with "Tier", "Price", "Buy";
///   "Shop/DeliveryPoints/<n>" (delivery points 0.., each with a "Mark" and a trigger volume),
///   "Shop/DeliveryPoints" carries the DeliveryManager; "Shop/DoorClearance" (units may not stand there);
///   "Managers/ExpansionManager" (joins the start-up order).
class ComputerScene
{
public:
    struct Objects
    {
        StoreUI* storeUI = nullptr;
        ItemPanel* stockPanel = nullptr;
        ItemPanel* furniturePanel = nullptr;
        DeliveryManager* delivery = nullptr;
        ExpansionManager* expansion = nullptr;
        ShopButton* shopButton = nullptr;
    };

    /// Builds the objects above; `tuningFile` empty: the file shipped with the game.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, const std::string& tuningFile = "");
};
