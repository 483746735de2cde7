#pragma once
#include <string>

#include "scene/CoreScene.h"
#include "scene/ShopScene.h"

class DestinationManager;
class NewBoxSpawner;
class OrderManager;
class OrderPanel;
class Scene;
class SceneObject;

/// Builds the customers' orders and the town's delivery addresses into a
/// scene, from assets/orders.json. Call it while the scene is loading, after
/// ComputerScene::Build (the order panel fills the shop computer's orders tab).
///
/// Objects: "Town/DropOffs/<houseNo>" (the drop-off point on the road in front
/// of each house: a trigger box on layer Trigger/Zone, inactive until a run
/// starts); "UI/StorePanel/Orders/List" (the order tiles, each
/// "<n>" with "Number", "Customer", "Pieces", "Price", "Buttons/Accept",
/// "Buttons/Decline", "Active"), "UI/StorePanel/Orders/Empty" (the no-order text);
/// under the canvas `ui`: "UI/OrderMessage" (inactive until an order is
/// accepted) with "Message/Progress/Product", "Message/Progress/Count",
/// "Message/Progress/Bar/Fill", "Message/Complete", "Ending/Close";
/// "UI/OrderAlert" (the new-order pop-up, at zero scale between orders).
/// "UI/StorePanel/Orders/BuyBoxes" (buys a lot of ten parcel boxes);
/// "Shop/PackingSpot/ParcelBox" (the empty parcel box on the stack, made by
/// the spawner from the "ParcelBox" template).
/// Managers (inactive until the sequencer switches them on):
/// "Managers/DestinationManager", "Managers/OrderManager", "Managers/NewBoxSpawner".
class OrdersScene
{
public:
    struct Objects
    {
        DestinationManager* destinations = nullptr;
        OrderManager* orders = nullptr;
        OrderPanel* orderPanel = nullptr;
        NewBoxSpawner* boxSpawner = nullptr;
        std::string error;  ///< set when the file is refused; nothing is built then
    };

    /// Reads `file` (assets/orders.json when empty), checks every address
    /// against the town's houses and builds the objects above.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, const ShopScene::Objects& shop, SceneObject& ui,
                         const std::string& file = {});
};
