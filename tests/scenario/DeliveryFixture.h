/*
 * Takes a started scene through the steps that come before a delivery, by the player's own means:
 * standing, looking, the use key and clicks. The steps hand over through the state of the scene,
 * so their order matters: ShelveAndOpen stocks the fridge and opens the shop, AcceptAndPack needs
 * that stock and leaves a sealed parcel in hand, and LoadAndBoardBike needs that parcel. Trouble
 * shows as a null or false result or as a recorded test failure, so callers check before they go
 * on.
 */
#pragma once
// The whole authored world for delivery runs: the starter carton shelved and
// the shop opened, an order accepted and packed from the shelf, the parcel
// loaded into the bike and the bike boarded, the vehicle action pressed.
#include <string>

#include "Riding.h"
#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "delivery/CargoVehicle.h"
#include "delivery/DestinationManager.h"
#include "delivery/WaypointManager.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderManager.h"
#include "platform/audio/AudioSource.h"
#include "scene/SceneLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerStateManager.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"
#include "platform/ui/Text.h"
#include "support/HubRecorder.h"
#include "vehicles/IGetCurrentSpeed.h"

class DeliveryFixture : public WorldFixture
{
protected:
    static inline const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
    static inline const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
    // Built from kUnit, so it has to stay below it: the members are initialised in the order they
    // are written.
    static inline const std::string kLevel = kUnit + "/Model/Level1";

    // Null when there is no interface manager yet, when the index lies beyond its list, or when
    // the entry is empty.
    Button* ContextButton(UIButtons which)
    {
        UIManager* ui = UIManager::instance.Get();
        const auto i = static_cast<size_t>(which);
        return ui && i < ui->buttons.size() ? ui->buttons[i].Get() : nullptr;
    }
    bool VehicleActionShown()
    {
        Button* b = ContextButton(UIButtons::VehicleAction);
        // Active in the hierarchy means that the button and all its parents are on, so a button in
        // a hidden group counts as not shown.
        return b && b->gameObject().activeInHierarchy();
    }
    bool PressVehicleAction()
    {
        Button* b = ContextButton(UIButtons::VehicleAction);
        // A hidden button is never clicked and gives false, so the result also tells whether the
        // game offered the action at this spot. Time runs on either way.
        bool pressed = b && b->gameObject().activeInHierarchy() &&
                       scene->Service<UIEventSystem>().ClickElement(b->gameObject(), nullptr);
        RunSeconds(0.1);
        return pressed;
    }
    /// Shelves the starter carton, empties it into the trash and opens the shop.
    void ShelveAndOpen()
    {
        // Read before anything is taken out, because it sets the number of presses at the shelf,
        // one for each product.
        const int pieces = Find(kCarton).GetComponent<ProductBox>()->quantity;
        glm::vec3 at = Find(kCarton).transform.position();
        Place({at.x - 1.2f, 0.2f, at.z});
        LookAt(kCarton);
        EXPECT_TRUE(PressUse());
        RunSeconds(0.5);
        glm::vec3 unit = Find(kUnit).transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        LookAt(Find(kLevel).transform.position() + glm::vec3(0, 0.15f, 0));
        for (int i = 0; i < pieces; ++i) EXPECT_TRUE(PressUse());
        RunSeconds(0.6);
        glm::vec3 trash = Find("Shop/TrashCan").transform.position();
        Place({trash.x - 1.2f, 0.2f, trash.z});
        LookAt("Shop/TrashCan");
        // Throwing the emptied carton away frees the hand for the sign and, later, for the parcel.
        EXPECT_TRUE(PressUse());
        RunSeconds(1.0);
        glm::vec3 sign = Find("Shop/Sign").transform.position();
        Place({sign.x, 0.2f, sign.z + 1.5f});
        LookAt("Shop/Sign");
        EXPECT_TRUE(PressUse());
    }
    /// Waits for an order, accepts it on the computer and packs and seals it; the parcel is in hand.
    NewOrderBox* AcceptAndPack(double wait = 2.4)
    {
        OrderManager& orders = *OrderManager::instance;
        // Looks every half second and stops at the first look with a waiting order once `wait` is
        // reached. For 2.4 the bound is t >= 1.9, met in the pass with t = 2.0, after 2.5 s of
        // game time. With no order it gives up after about 50 s more.
        for (double t = 0; t < wait + 50.0; t += 0.5)
        {
            RunSeconds(0.5);
            bool waiting = false;
            for (const auto& o : orders.newOrders) waiting |= o && !o->isActive;
            if (waiting && t >= wait - 0.5) break;
        }
        OrderClass* order = nullptr;
        // Without a break the last waiting order wins. The tile search below also keeps the last
        // match, so that both mean the same order.
        for (const auto& o : orders.newOrders)
            if (o && !o->isActive) order = o.get();
        if (!order) return nullptr;
        Click("UI/ShopButton");
        Click("UI/StorePanel/Tabs/Orders");
        SceneObject* accept = nullptr;
        for (Transform* tile : Find("UI/StorePanel/Orders/List").transform.children())
            if (Transform* a = tile->Find("Buttons/Accept"); a && a->gameObject().activeInHierarchy()) accept = &a->gameObject();
        if (!accept) return nullptr;
        Click(accept->Path());
        Click("UI/StorePanel/Close");
        // Confirms that the accepted tile belonged to the order picked above. If another one was
        // accepted, the packing below would look for the wrong pieces.
        if (!order->isActive) return nullptr;
        const std::string box = "Shop/PackingSpot/ParcelBox";
        glm::vec3 spot = Find(box).transform.position();
        Place({spot.x + 1.3f, 0.2f, spot.z});
        LookAt(Find(box).transform.position() + glm::vec3(0, 0.15f, 0));
        // Kept as a pointer because the box changes its parent, and with it its path, once it is
        // taken into the hand.
        SceneObject* parcel = &Find(box);
        EXPECT_TRUE(PressUse());
        RunSeconds(1.2);
        glm::vec3 unit = Find(kUnit).transform.position();
        for (const OrderListClass& line : order->orderList)
        {
            SceneObject* piece = nullptr;
            for (ShelvingSystem* u : scene->FindObjectsOfType<ShelvingSystem>())
                for (const ItemPlacementClass& l : u->itemShelves)
                    for (const ShelfClass& slot : l.shelfItems)
                        if (slot.itemObj && slot.itemObj->GetInstanceID() == line.itemInstanceID) piece = slot.itemObj.Get();
            // A piece that stands on no shelf cannot be packed, and the caller gets null instead
            // of a half-filled parcel.
            if (!piece) return nullptr;
            Place({unit.x, 0.2f, unit.z - 1.4f});
            LookAt(piece->transform.position() + glm::vec3(0, 0.04f, 0));
            EXPECT_TRUE(PressUse());
            RunSeconds(0.7);
        }
        EXPECT_EQ(order->PackedCount(), order->orderCount) << "every piece packed";
        Click("UI/OrderMessage/Message/Complete");
        RunSeconds(0.6);
        return parcel->GetComponent<NewOrderBox>();
    }
    /// Products standing on the unit's level, and the ledger's count of shelved products.
    int OnLevel()
    {
        int n = 0;
        for (const ItemPlacementClass& l : Find(kUnit).GetComponent<ShelvingSystem>()->itemShelves)
            for (const ShelfClass& slot : l.shelfItems) n += slot.itemObj ? 1 : 0;
        return n;
    }
    // Free and reserved pieces together, since a piece reserved for an order still stands on the
    // shelf until it is packed. The sum can therefore be compared with OnLevel.
    int InLedger() { return InventoryManager::instance->GetStockCount() + InventoryManager::instance->GetReservedCount(); }
    /// Loads the sealed parcel in hand into the bike from behind and boards the bike.
    void LoadAndBoardBike()
    {
        LoadIntoTheBike();
        // An ASSERT that fails inside the call returns from that call alone, so the failure has to
        // be asked for here.
        if (HasFatalFailure()) return;
        ASSERT_EQ(Find("Town/Bike").GetComponent<CargoVehicle>()->itemCount, 1);
        LookAt("Town/Bike/Body");
        ASSERT_EQ(Focused(), "Town/Bike/Body");
        ASSERT_TRUE(PressUse());
        RunSeconds(0.3);
        ASSERT_TRUE(Find("Player").GetComponent<PlayerStateManager>()->isDriving);
    }
    /// The application pause (as quitting delivers it), then a new game scene on the same data folder.
    void QuitAndRestart()
    {
        scene->Pause(true);
        // Ends every pointer and reference into the old scene. Tests keep plain numbers and paths
        // across this call and look the objects up again.
        scene.reset();
        Start(1.5);
    }
    NewOrderBox* PackFirstOrder()
    {
        ShelveAndOpen();
        return AcceptAndPack();
    }
    // The leading :: picks the free function. Without it the name would mean this member, which
    // takes no scene.
    bool RideTo(const std::string& path, double seconds = 120.0) { return ::RideTo(*scene, path, seconds); }
};
