// The tutorial's first order played by input in a new game, continuing from
// the open shop: the order accepted on the computer, a parcel box taken, the
// ordered pieces packed, the order completed, the parcel put into the bike's
// cargo box, the bike boarded and ridden to the address, the parcel delivered,
// the bike ridden back and parked; the banner and the arrow say what to do at
// every sub-step, and the buying step begins at the end.
#include <string>

#include "Riding.h"
#include "TutorialPlay.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "delivery/CargoVehicle.h"
#include "delivery/DestinationManager.h"
#include "delivery/WaypointManager.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderManager.h"
#include "platform/ui/Text.h"
#include "player/PlayerStateManager.h"
#include "store/ShelvingSystem.h"
#include "tutorial/TutorialMessage.h"

namespace
{
class TutorialDeliveryScenario : public TutorialPlay
{
protected:
    TutorialMessage& Banner() { return *TutorialManager::instance->tutorialMessage.Get(); }
    /// The banner says `text`, on its label too.
    void ExpectBanner(const std::string& text)
    {
        EXPECT_EQ(Banner().currentTutorialString, text);
        ASSERT_NE(Banner().tutorialDescriptionTxt.Get(), nullptr);
        EXPECT_EQ(Banner().tutorialDescriptionTxt->text, text);
    }
    /// The arrow is live on `path` with `offset`.
    void ExpectArrowAt(const std::string& path, glm::vec3 offset)
    {
        TutorialWaypoint& w = Arrow();
        EXPECT_TRUE(w.isStart);
        ASSERT_NE(w.target.Get(), nullptr) << "pointing at " << path;
        EXPECT_EQ(w.target->Path(), path);
        EXPECT_NEAR(glm::distance(w.waypointOffset, offset), 0.0f, 1e-5f);
    }
    void ExpectArrowDown()
    {
        EXPECT_FALSE(Arrow().isStart);
        EXPECT_FALSE(Find(kArrow).activeInHierarchy());
    }
    bool ClickAndRun(const std::string& path)
    {
        bool ok = Click(path);
        RunSeconds(0.05);
        return ok;
    }
    bool PressVehicleAction()
    {
        UIManager* ui = UIManager::instance.Get();
        const auto i = static_cast<size_t>(UIButtons::VehicleAction);
        Button* b = ui && i < ui->buttons.size() ? ui->buttons[i].Get() : nullptr;
        bool pressed = b && b->gameObject().activeInHierarchy() &&
                       scene->Service<UIEventSystem>().ClickElement(b->gameObject(), nullptr);
        RunSeconds(0.1);
        return pressed;
    }
    bool RideTo(const std::string& path, double seconds = 120.0) { return ::RideTo(*scene, path, seconds); }
    /// The shelved piece of that instance, or none.
    SceneObject* ShelvedPiece(int instanceID)
    {
        for (ShelvingSystem* u : scene->FindObjectsOfType<ShelvingSystem>())
            for (const ItemPlacementClass& l : u->itemShelves)
                for (const ShelfClass& slot : l.shelfItems)
                    if (slot.itemObj && slot.itemObj->GetInstanceID() == instanceID) return slot.itemObj.Get();
        return nullptr;
    }
};
}

TEST_F(TutorialDeliveryScenario, TheFirstOrderIsRiddenToItsAddressAndBackThenStockIsBoughtCarriedInAndTheTutorialEndsForGood)
{
    Start(1.5);
    PlayToTheOpenShop();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(GameManager::instance->isStoreOpen);

    // The first order arrives within a few seconds of opening; its tile says how to go on.
    OrderManager& orders = *OrderManager::instance;
    OrderClass* order = nullptr;
    for (int i = 0; i < 20 && !order; ++i)
    {
        RunSeconds(0.5);
        for (const auto& o : orders.newOrders)
            if (o && !o->isActive) order = o.get();
    }
    ASSERT_NE(order, nullptr) << "an order within 10 s of opening";
    ASSERT_TRUE(ClickAndRun("UI/ShopButton"));
    ASSERT_TRUE(ClickAndRun("UI/StorePanel/Tabs/Orders"));
    SceneObject* accept = nullptr;
    for (Transform* tile : Find("UI/StorePanel/Orders/List").transform.children())
        if (Transform* a = tile->Find("Buttons/Accept"); a && a->gameObject().activeInHierarchy()) accept = &a->gameObject();
    ASSERT_NE(accept, nullptr) << "the order's tile with its accept button";
    ASSERT_TRUE(ClickAndRun(accept->Path()));
    ASSERT_TRUE(order->isActive);
    ExpectBanner("Pick up Box");
    ExpectArrowAt("Shop/PackingSpot", {0, 1, 0});
    ASSERT_TRUE(ClickAndRun("UI/StorePanel/Close"));

    // The arrow stands on the box stack; taking a box sends the player to the shelf.
    const std::string box = "Shop/PackingSpot/ParcelBox";
    const glm::vec3 spot = Find(box).transform.position();
    Place({spot.x + 1.3f, 0.2f, spot.z});
    LookAt(Arrow().TargetPoint());
    RunSeconds(0.1);
    ExpectArrowOnItsTarget();
    LookAt(spot + glm::vec3(0, 0.15f, 0));
    ASSERT_EQ(Focused(), box);
    SceneObject* parcel = &Find(box);
    ASSERT_TRUE(PressUse());
    RunSeconds(1.2);
    EXPECT_EQ(Step(), 5);
    ExpectBanner("Place items in the Box");
    ExpectArrowAt("Shop/ShelfPlaces/0", {0, 2, 0});

    // Every ordered piece into the box: the arrow goes down and the order asks to be completed.
    const glm::vec3 unit = Find(kUnit).transform.position();
    for (size_t i = 0; i < order->orderList.size(); ++i)
    {
        SceneObject* piece = ShelvedPiece(order->orderList[i].itemInstanceID);
        ASSERT_NE(piece, nullptr) << "ordered piece " << i << " on a shelf";
        Place({unit.x, 0.2f, unit.z - 1.4f});
        LookAt(piece->transform.position() + glm::vec3(0, 0.04f, 0));
        ASSERT_TRUE(PressUse()) << "piece " << i;
        RunSeconds(0.7);
        if (i + 1 < order->orderList.size())
        {
            ExpectBanner("Place items in the Box");
            EXPECT_FALSE(Find("UI/OrderMessage/Message/Complete").activeInHierarchy()) << "not all packed yet";
        }
    }
    ASSERT_EQ(order->PackedCount(), order->orderCount);
    ExpectBanner("Complete Order");
    ExpectArrowDown();
    ASSERT_TRUE(Find("UI/OrderMessage/Message/Complete").activeInHierarchy());
    ASSERT_TRUE(ClickAndRun("UI/OrderMessage/Message/Complete"));
    RunSeconds(0.6);
    auto* sealed = parcel->GetComponent<NewOrderBox>();
    ASSERT_NE(sealed, nullptr);
    ASSERT_FALSE(sealed->isOpen) << "sealed";
    DestinationClass* address = sealed->boxDestination;
    ASSERT_NE(address, nullptr);
    const float price = address->amountPayable;
    ExpectBanner("Place Box in the Vehicle");
    ExpectArrowAt("Town/Bike/Storage", {0, 1, 0});

    // To the bike's cargo box, with the arrow on it; loading sends the player onto the bike.
    auto& bike = *Find("Town/Bike").GetComponent<CargoVehicle>();
    const glm::vec3 parked = Find("Town/Bike").transform.position();
    Place({parked.x - 1.9f, 0.2f, parked.z});
    LookAt(Arrow().TargetPoint());
    RunSeconds(0.1);
    ExpectArrowOnItsTarget();
    LookAt("Town/Bike/Storage");
    ASSERT_EQ(Focused(), "Town/Bike/Storage");
    ASSERT_TRUE(PressUse());
    RunSeconds(1.0);
    ASSERT_EQ(bike.itemCount, 1);
    ExpectBanner("Get On The Vehicle");
    ExpectArrowAt("Town/Bike", {0, 1, 0});
    LookAt(Arrow().TargetPoint());
    RunSeconds(0.1);
    ExpectArrowOnItsTarget();

    // On the bike: the arrow goes, the marker of the address shows the way.
    LookAt("Town/Bike/Body");
    ASSERT_EQ(Focused(), "Town/Bike/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(0.3);
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    ASSERT_TRUE(states.isDriving);
    ExpectBanner("Deliver The Goods");
    ExpectArrowDown();
    WaypointManager& markers = *DestinationManager::instance->waypointManager;
    EXPECT_EQ(markers.waypoints.size(), 1u);

    // Ridden to the address and delivered: paid, and the way back.
    const std::string drop = "Town/DropOffs/" + std::to_string(address->destinationObject->houseNo);
    const float cash = GameManager::instance->playerCash;
    const int satisfied = DayStatsManager::instance->satisfiedCustomers;
    ASSERT_TRUE(RideTo(drop));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest in the drop-off point";
    EXPECT_EQ(Step(), 5);
    ExpectBanner("Get Back To the Shop");
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
    EXPECT_EQ(DayStatsManager::instance->satisfiedCustomers, satisfied + 1);
    EXPECT_EQ(bike.itemCount, 0);
    EXPECT_NE(markers.finalMarker(), nullptr) << "the marker of the way back";

    // Ridden back and parked: the player walks and the buying step begins.
    ASSERT_TRUE(RideTo("Town/EndPoint"));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest at the end point";
    RunSeconds(0.3);
    EXPECT_EQ(Step(), 6);
    EXPECT_FALSE(states.isDriving) << "the player walks again";
    EXPECT_FALSE(bike.IsDriven());
    EXPECT_LT(glm::distance(Find("Town/Bike").transform.position(), parked), 0.05f) << "back on its spot";
    EXPECT_EQ(markers.finalMarker(), nullptr);
    ExpectBanner(TutorialManager::instance->currentTutorialEvent->tutorialDescription);
    ExpectArrowAt("Shop/Computer", TutorialManager::instance->currentTutorialEvent->waypointOffset);
    EXPECT_EQ(DataManager::instance->playerData.savedTutorialStep, 6) << "the new step is saved";

    // Step 6: the shop computer opens on Stock; a carton into the cart, paid.
    Use("Shop/Computer", {0.0f, 0.0f, -1.2f});
    RunSeconds(0.6);
    ASSERT_TRUE(Find("UI/StorePanel").activeInHierarchy());
    ASSERT_TRUE(ClickAndRun("UI/StorePanel/Stock/Catalogue/Tiles/Blueberry Yogurt"));
    const float beforeBuying = GameManager::instance->playerCash;
    ASSERT_TRUE(ClickAndRun("UI/StorePanel/Stock/Cart/Buy"));
    EXPECT_LT(GameManager::instance->playerCash, beforeBuying) << "paid";
    ASSERT_TRUE(ClickAndRun("UI/StorePanel/Close"));
    RunSeconds(1.0);  // delivered, one object every 0.25 s
    EXPECT_EQ(Step(), 7);
    ExpectBanner(TutorialManager::instance->currentTutorialEvent->tutorialDescription);
    ExpectArrowAt("Shop/DeliveryPoints/0", TutorialManager::instance->currentTutorialEvent->waypointOffset);

    // Step 7: the delivered carton carried in ends the tutorial's steps; the exit panel comes.
    SceneObject* carton = nullptr;
    for (Transform* child : Find("Shop/Stock/Boxes").transform.children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<ProductBox>())
            carton = &child->gameObject();
    ASSERT_NE(carton, nullptr) << "the bought carton stands at the delivery point";
    Use(carton->Path(), {-1.2f, 0.0f, 0.0f});
    RunSeconds(0.5);
    EXPECT_EQ(Step(), 8);
    for (int i = 0; i < 60 * 5 && !Find("UI/Tutorial/ExitPanel/Inner/Continue").activeInHierarchy(); ++i)
        scene->Frame(1.0 / 60.0);
    ASSERT_TRUE(Find("UI/Tutorial/ExitPanel/Inner/Continue").activeInHierarchy()) << "the exit panel with its button";
    RunSeconds(2.0);
    ASSERT_TRUE(ClickAndRun("UI/Tutorial/ExitPanel/Inner/Continue"));
    RunSeconds(1.0);
    EXPECT_FALSE(TutorialManager::IsRunning());
    EXPECT_FALSE(Find("UI/Tutorial/ExitPanel").activeSelf());
    EXPECT_TRUE(DataManager::instance->playerData.tutorialDone) << "the end of the tutorial is saved";

    // A restart begins without the tutorial.
    scene.reset();
    Start(2.0);
    EXPECT_FALSE(TutorialManager::IsRunning());
    EXPECT_FALSE(Find("UI/Tutorial/WelcomeScreen").activeInHierarchy());
}
