// A delivery run in the whole authored world, as a person plays it: an order
// packed and sealed, the parcel put into the bike's cargo box, the bike
// boarded and ridden by the autopilot along the roads to the address, the
// parcel delivered at rest with the vehicle action button, the way back to
// the shop's end point and the bike parked again.
#include <limits>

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

namespace
{
const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
const std::string kLevel = kUnit + "/Model/Level1";

class DeliveryScenario : public WorldFixture
{
protected:
    Button* ContextButton(UIButtons which)
    {
        UIManager* ui = UIManager::instance.Get();
        const auto i = static_cast<size_t>(which);
        return ui && i < ui->buttons.size() ? ui->buttons[i].Get() : nullptr;
    }
    bool VehicleActionShown()
    {
        Button* b = ContextButton(UIButtons::VehicleAction);
        return b && b->gameObject().activeInHierarchy();
    }
    bool PressVehicleAction()
    {
        Button* b = ContextButton(UIButtons::VehicleAction);
        bool pressed = b && b->gameObject().activeInHierarchy() &&
                       scene->Service<UIEventSystem>().ClickElement(b->gameObject(), nullptr);
        RunSeconds(0.1);
        return pressed;
    }
    /// Shelves the starter carton, empties it into the trash and opens the shop.
    void ShelveAndOpen()
    {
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
        for (double t = 0; t < wait + 50.0; t += 0.5)
        {
            RunSeconds(0.5);
            bool waiting = false;
            for (const auto& o : orders.newOrders) waiting |= o && !o->isActive;
            if (waiting && t >= wait - 0.5) break;
        }
        OrderClass* order = nullptr;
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
        if (!order->isActive) return nullptr;
        const std::string box = "Shop/PackingSpot/ParcelBox";
        glm::vec3 spot = Find(box).transform.position();
        Place({spot.x + 1.3f, 0.2f, spot.z});
        LookAt(Find(box).transform.position() + glm::vec3(0, 0.15f, 0));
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
    int InLedger() { return InventoryManager::instance->GetStockCount() + InventoryManager::instance->GetReservedCount(); }
    /// Loads the sealed parcel in hand into the bike from behind and boards the bike.
    void LoadAndBoardBike()
    {
        const glm::vec3 parked = Find("Town/Bike").transform.position();
        Place({parked.x - 1.9f, 0.2f, parked.z});
        LookAt("Town/Bike/Storage");
        ASSERT_EQ(Focused(), "Town/Bike/Storage");
        ASSERT_TRUE(PressUse());
        RunSeconds(1.0);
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
        scene.reset();
        Start(1.5);
    }
    NewOrderBox* PackFirstOrder()
    {
        ShelveAndOpen();
        return AcceptAndPack();
    }
    bool RideTo(const std::string& path, double seconds = 120.0) { return ::RideTo(*scene, path, seconds); }
};
}

TEST_F(DeliveryScenario, AParcelIsRiddenToItsAddressPaidOnceAndTheBikeParksAtTheShop)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    ASSERT_FALSE(parcel->isOpen) << "sealed";
    DestinationClass* address = parcel->boxDestination;
    ASSERT_NE(address, nullptr);
    const float price = address->amountPayable;
    ASSERT_GT(price, 0.0f);
    auto& bike = *Find("Town/Bike").GetComponent<CargoVehicle>();
    const glm::vec3 parked = Find("Town/Bike").transform.position();

    // Boarding an empty bike does nothing.
    // Into the bike's cargo box, from behind the bike.
    Place({parked.x - 1.9f, 0.2f, parked.z});
    LookAt("Town/Bike/Storage");
    ASSERT_EQ(Focused(), "Town/Bike/Storage");
    ASSERT_TRUE(PressUse());
    RunSeconds(1.0);
    EXPECT_EQ(bike.itemCount, 1);
    ASSERT_EQ(DestinationManager::instance->currentDestinations.size(), 1u);
    EXPECT_EQ(DestinationManager::instance->currentDestinations[0].get(), address);
    for (UIButtons flap : {UIButtons::OpenBox, UIButtons::CloseBox})
        EXPECT_FALSE(ContextButton(flap)->gameObject().activeInHierarchy()) << "the parcel's buttons went with it";

    // On the bike: the driving view, a marker for the address, its drop-off point live.
    LookAt("Town/Bike/Body");
    ASSERT_EQ(Focused(), "Town/Bike/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(0.3);
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    ASSERT_TRUE(states.isDriving);
    ASSERT_TRUE(bike.IsDriven());
    EXPECT_TRUE(Find("UI/DriverControls").activeInHierarchy());
    EXPECT_FALSE(Find("UI/DriverControls/VehicleButtons").activeInHierarchy()) << "the van's buttons are the van's";
    EXPECT_TRUE(OrderManager::instance->isDelivering);
    const std::string drop = "Town/DropOffs/" + std::to_string(address->destinationObject->houseNo);
    EXPECT_TRUE(Find(drop).activeSelf());
    WaypointManager& markers = *DestinationManager::instance->waypointManager;
    EXPECT_EQ(markers.waypoints.size(), 1u);
    AudioSource& engine = *Find("Town/Bike").GetComponent<AudioSource>();
    ASSERT_NE(engine.clip(), nullptr);
    EXPECT_TRUE(engine.loop());
    EXPECT_TRUE(engine.isClipPlaying()) << "the engine loop runs while the bike is ridden";

    const float cash = GameManager::instance->playerCash;
    const int satisfied = DayStatsManager::instance->satisfiedCustomers;
    ASSERT_TRUE(RideTo(drop));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest in the drop-off point";
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
    EXPECT_EQ(DayStatsManager::instance->satisfiedCustomers, satisfied + 1);
    EXPECT_EQ(bike.itemCount, 0);
    EXPECT_TRUE(markers.waypoints.empty());
    EXPECT_NE(markers.finalMarker(), nullptr) << "the way back";
    EXPECT_TRUE(Find("Town/EndPoint").activeSelf());
    // A second press pays nothing.
    PressVehicleAction();
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
    EXPECT_EQ(DayStatsManager::instance->satisfiedCustomers, satisfied + 1);

    ASSERT_TRUE(RideTo("Town/EndPoint"));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest at the end point";
    RunSeconds(0.3);
    EXPECT_FALSE(states.isDriving) << "the player walks again";
    EXPECT_FALSE(bike.IsDriven());
    EXPECT_FALSE(engine.isClipPlaying()) << "and stops when the player gets off";
    EXPECT_FALSE(OrderManager::instance->isDelivering);
    EXPECT_LT(glm::distance(Find("Town/Bike").transform.position(), parked), 0.05f) << "back on its spot";
    EXPECT_EQ(markers.finalMarker(), nullptr);
    EXPECT_FALSE(Find("Town/EndPoint").activeSelf());
}


TEST_F(DeliveryScenario, TheBikeIsRiddenRoundTheVanStandingInTheStreetThereAndBack)
{
    // From the bike's place on the pavement to a house further along the
    // street than the van on its spot, on to the street's far end, and round
    // the block back to the shop's end point beside the van: always with room
    // between the two.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NE(PackFirstOrder(), nullptr);
    LoadAndBoardBike();
    SceneObject& van = Find("Town/Van");
    SceneObject& bike = Find("Town/Bike");
    RoadWay::Outline vanOutline, bikeOutline;
    ASSERT_TRUE(RoadWay::OutlineOf(van, vanOutline));
    ASSERT_TRUE(RoadWay::OutlineOf(bike, bikeOutline));
    // The room between the bike's middle line and the van's sides, less half the bike's width.
    float room = std::numeric_limits<float>::max();
    auto measure = [&] {
        const glm::vec2 d = glm::vec2(bike.transform.position().x, bike.transform.position().z) - vanOutline.centre;
        const glm::vec2 local(glm::dot(d, vanOutline.axis), glm::dot(d, glm::vec2(-vanOutline.axis.y, vanOutline.axis.x)));
        const glm::vec2 out = glm::max(glm::abs(local) - vanOutline.half, glm::vec2(0.0f));
        room = std::min(room, glm::length(out) - bikeOutline.half.y);
    };
    const glm::vec3 vanAt = van.transform.position();
    for (const char* to : {"Town/DropOffs/3", "Town/DropOffs/12", "Town/EndPoint"})
    {
        ASSERT_TRUE(::RideTo(*scene, to, 180.0, measure)) << to;
        EXPECT_LT(glm::distance(van.transform.position(), vanAt), 0.005f) << "the van was pushed on the way to " << to;
    }
    EXPECT_GT(room, 0.3f) << "metres between the bike and the van at the closest";
}

TEST_F(DeliveryScenario, TheBikeLeftStandingInADropOffPointCountsAsStoppedTheWholeTime)
{
    // Stopped and let go, the bike settles on its springs: it must read as
    // standing still throughout, or the drop-off takes its action away.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    ASSERT_NE(parcel->boxDestination, nullptr);
    const int house = parcel->boxDestination->destinationObject->houseNo;
    LoadAndBoardBike();
    auto* speed = Find("Town/Bike").GetComponent<IGetCurrentSpeed>();
    ASSERT_NE(speed, nullptr);
    // Every house on the way along the street from the shop, then the order's own.
    std::vector<int> houses;
    for (int h : {1, 5, 2})
        if (h != house) houses.push_back(h);
    houses.push_back(house);
    for (int h : houses)
    {
        const std::string drop = "Town/DropOffs/" + std::to_string(h);
        ASSERT_TRUE(::RideTo(*scene, drop, 180.0)) << drop;
        float most = 0.0f;
        int withoutAction = 0;
        for (int i = 0; i < 180; ++i)
        {
            scene->Frame(1.0 / 60.0);
            most = std::max(most, std::abs(speed->GetSpeedKmph()));
            withoutAction += h == house && !VehicleActionShown() ? 1 : 0;
        }
        EXPECT_LE(most, 0.1f) << "the bike's speed value, standing 3 s at " << drop;
        EXPECT_EQ(withoutAction, 0) << "frames of the 3 s in the order's own drop-off without the action";
    }
}

TEST_F(DeliveryScenario, TheBikeWaitsShortOfSomeoneStandingInItsWayAndRidesOnOnceTheyHaveGone)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NE(PackFirstOrder(), nullptr);
    LoadAndBoardBike();
    VehicleTuning tuning;
    std::string error;
    ASSERT_TRUE(VehicleTuning::Load(VehicleTuning::DefaultFile(), tuning, error)) << error;
    SceneObject& bike = Find("Town/Bike");
    RoadAutopilot pilot(VehiclesScene::Roads(tuning), bike, Find("Town/DropOffs/8"),
                        scene->FindObjectOfType<VehicleManager>()->Standing());
    pilot.giveWayTo = LayerMask(1u << SceneLayers::Pedestrian);
    ASSERT_EQ(pilot.Tick(*scene), RoadAutopilot::Status::Running);
    // Someone standing on the way, 14 m along it.
    const std::vector<glm::vec2>& way = pilot.Way();
    glm::vec2 at = way.back();
    for (size_t i = 1, walked = 0; i < way.size(); ++i)
    {
        const float l = glm::distance(way[i - 1], way[i]);
        if (walked + l >= 14.0f)
        {
            at = way[i - 1] + (way[i] - way[i - 1]) * ((14.0f - walked) / l);
            break;
        }
        walked += l;
    }
    SceneObject& someone = scene->CreateObject("StandInPedestrian");
    someone.layer = SceneLayers::Pedestrian;
    someone.transform.SetPosition({at.x, 0.85f, at.y});
    someone.AddComponent<BoxCollider>(glm::vec3(0.5f, 1.7f, 0.4f));
    auto ride = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        {
            const RoadAutopilot::Status st = pilot.Tick(*scene);
            if (st != RoadAutopilot::Status::Running) return st;
            scene->Frame(1.0 / 60.0);
        }
        return RoadAutopilot::Status::Running;
    };
    ASSERT_EQ(ride(10.0), RoadAutopilot::Status::Running) << pilot.failure << ": still waiting after 10 s";
    RoadWay::Outline outline;
    ASSERT_TRUE(RoadWay::OutlineOf(bike, outline));
    const float gap = glm::distance(glm::vec2(bike.transform.position().x, bike.transform.position().z), at) - outline.half.x;
    EXPECT_GT(gap, 1.5f) << "metres between the bike's nose and the one standing in its way";
    EXPECT_LT(gap, 6.0f) << "it rode up to them first";
    EXPECT_LT(glm::length(bike.GetComponent<Rigidbody>()->velocity()), 0.2f) << "and waits at rest";
    someone.SetActive(false);
    EXPECT_EQ(ride(60.0), RoadAutopilot::Status::Arrived) << pilot.failure;
}

TEST_F(DeliveryScenario, AParcelWithProductsInItStaysInHandAtTheTrashCanAndIsDeliveredAfter)
{
    // Throwing it away would lose the packed products and leave its order for ever unfinished.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    ASSERT_GT(parcel->packedCount, 0);
    ASSERT_NE(parcel->boxDestination, nullptr);
    const std::string drop = "Town/DropOffs/" + std::to_string(parcel->boxDestination->destinationObject->houseNo);
    Ref<SceneObject> held(&parcel->gameObject());
    const std::string inHand = held->Path();
    glm::vec3 trash = Find("Shop/TrashCan").transform.position();
    Place({trash.x - 1.2f, 0.2f, trash.z});
    LookAt("Shop/TrashCan");
    ASSERT_EQ(Focused(), "Shop/TrashCan");
    PressUse();
    RunSeconds(2.0);
    ASSERT_TRUE(held) << "the parcel is still there";
    EXPECT_EQ(held->Path(), inHand) << "and still in hand";
    LoadAndBoardBike();
    const float cash = GameManager::instance->playerCash;
    ASSERT_TRUE(RideTo(drop));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction());
    EXPECT_GT(GameManager::instance->playerCash, cash) << "paid for it";
}

TEST_F(DeliveryScenario, TheBoughtVanTakesTwoParcelsToTwoAddressesAndParksAtTheShop)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5,"playerMoney":3000})");
    Start(1.5);
    auto& van = *Find("Town/Van").GetComponent<CargoVehicle>();
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Upgrades"));
    ASSERT_TRUE(Click("UI/StorePanel/Upgrades/VanSheet/BuyVan"));
    Click("UI/StorePanel/Close");
    ASSERT_TRUE(van.isUnlocked);
    const glm::vec3 parked = Find("Town/Van").transform.position();
    const glm::vec3 storage = Find("Town/Van/Storage").transform.position();
    // Behind the van, on its own side of the cargo doors.
    glm::vec3 back = storage - parked;
    back.y = 0.0f;
    const glm::vec3 behind = storage + 1.5f * glm::normalize(back);
    auto load = [&](NewOrderBox* parcel) {
        ASSERT_NE(parcel, nullptr);
        ASSERT_FALSE(parcel->isOpen) << "sealed";
        Place({behind.x, 0.2f, behind.z});
        LookAt("Town/Van/Storage");
        ASSERT_EQ(Focused(), "Town/Van/Storage");
        ASSERT_TRUE(PressUse());
        RunSeconds(1.0);
    };
    ShelveAndOpen();
    load(AcceptAndPack());
    EXPECT_EQ(van.itemCount, 1);
    load(AcceptAndPack());
    EXPECT_EQ(van.itemCount, 2);
    DestinationManager& destinations = *DestinationManager::instance;
    ASSERT_EQ(destinations.currentDestinations.size(), 2u);
    std::vector<DestinationClass*> addresses;
    for (const auto& d : destinations.currentDestinations) addresses.push_back(d.get());
    ASSERT_NE(addresses[0], addresses[1]);
    std::vector<float> prices;
    for (DestinationClass* a : addresses) prices.push_back(a->amountPayable);
    ASSERT_GT(prices[0], 0.0f);
    ASSERT_GT(prices[1], 0.0f);

    // Into the driving seat from the pavement.
    Place({parked.x, 0.2f, parked.z + 2.4f});
    LookAt("Town/Van/Body");
    ASSERT_EQ(Focused(), "Town/Van/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(0.3);
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    ASSERT_TRUE(states.isDriving);
    ASSERT_TRUE(van.IsDriven());
    WaypointManager& markers = *destinations.waypointManager;
    EXPECT_EQ(markers.waypoints.size(), 2u) << "a marker for each open address";

    for (size_t i = 0; i < addresses.size(); ++i)
    {
        SCOPED_TRACE("address " + std::to_string(i + 1));
        const float cash = GameManager::instance->playerCash;
        const int satisfied = DayStatsManager::instance->satisfiedCustomers;
        const std::string drop = "Town/DropOffs/" + std::to_string(addresses[i]->destinationObject->houseNo);
        ASSERT_TRUE(RideTo(drop, 180.0));
        RunSeconds(0.2);
        if (i == 0)
            ASSERT_TRUE(PressVehicleAction()) << "the action button at rest in the drop-off point";
        else
        {
            // From the keyboard: the vehicle action's own key.
            ASSERT_TRUE(ContextButton(UIButtons::VehicleAction)->gameObject().activeInHierarchy());
            EXPECT_EQ(Find("UI/ContextButtons/VehicleAction/Keys").GetComponent<Text>()->text, "Return");
            input->TapKey(KeyCode::Return);
            RunSeconds(0.1);
        }
        EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + prices[i]);
        EXPECT_EQ(DayStatsManager::instance->satisfiedCustomers, satisfied + 1);
        EXPECT_EQ(van.itemCount, static_cast<int>(addresses.size() - i - 1));
        EXPECT_EQ(markers.waypoints.size(), addresses.size() - i - 1);
    }
    EXPECT_NE(markers.finalMarker(), nullptr) << "the way back";
    AudioSource& engine = *Find("Town/Van").GetComponent<AudioSource>();
    ASSERT_NE(engine.clip(), nullptr);
    EXPECT_TRUE(engine.isClipPlaying()) << "the engine loop runs once the van has moved";
    ASSERT_TRUE(RideTo("Town/EndPoint", 180.0));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest at the end point";
    RunSeconds(0.3);
    EXPECT_FALSE(states.isDriving) << "the player walks again";
    EXPECT_FALSE(van.IsDriven());
    EXPECT_FALSE(engine.isClipPlaying()) << "and stops with the van parked";
    EXPECT_FALSE(OrderManager::instance->isDelivering);
    EXPECT_LT(glm::distance(Find("Town/Van").transform.position(), parked), 0.05f) << "back on its spot";
}

TEST_F(DeliveryScenario, TheVanIsBoughtOnceOnTheUpgradesTabAndStaysBoughtAfterARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":2000})");
    Start(1.0);
    auto* van = Find("Town/Van").GetComponent<CargoVehicle>();
    const float price = van->vehicleObject.vehiclePrice;
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text,
              "Buy Van for\n$" + std::to_string(static_cast<int>(price)));
    // The van cannot be boarded before it is bought, even loaded.
    ASSERT_FALSE(van->isUnlocked);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Upgrades"));
    ASSERT_TRUE(Click("UI/StorePanel/Upgrades/VanSheet/BuyVan"));
    EXPECT_TRUE(van->isUnlocked);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, 2000.0f - price);
    EXPECT_FLOAT_EQ(DayStatsManager::instance->otherCost, price);
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text, "Vehicle is Bought");
    EXPECT_FALSE(Find("UI/StorePanel/Upgrades/VanSheet/BuyVan").GetComponent<Button>()->interactable);
    Click("UI/StorePanel/Close");

    scene.reset();
    Start(1.0);
    EXPECT_TRUE(Find("Town/Van").GetComponent<CargoVehicle>()->isUnlocked) << "isVanBought was saved";
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text, "Vehicle is Bought");
}

TEST_F(DeliveryScenario, ARefusedBoardingLeavesThePlayerWalking)
{
    // During the tutorial the bike takes no rider before the order step.
    Start(1.0);
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    const glm::vec3 at = Find("Player").transform.position();
    FPS_Constaints::driverStateEnable.Raise(VehicelType::DeliveryBike);
    RunSeconds(0.2);
    EXPECT_FALSE(states.isDriving);
    EXPECT_FALSE(Find("Town/Bike").GetComponent<CargoVehicle>()->IsDriven());
    EXPECT_TRUE(Find("UI/PlayerControls").activeSelf());
    EXPECT_LT(glm::distance(Find("Player").transform.position(), at), 0.1f) << "where the player stood";
    // The van not bought: the same.
    FPS_Constaints::driverStateEnable.Raise(VehicelType::DeliveryVan);
    RunSeconds(0.2);
    EXPECT_FALSE(states.isDriving);
}

TEST_F(DeliveryScenario, AFullVehicleRefusesAParcelWhichStaysInHand)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    auto& bike = *Find("Town/Bike").GetComponent<CargoVehicle>();
    bike.itemCount = bike.vehicleObject.totalDeliveryCarry;  // as after loading it full
    HubRecorder hub;
    const glm::vec3 parked = Find("Town/Bike").transform.position();
    Place({parked.x - 1.9f, 0.2f, parked.z});
    LookAt("Town/Bike/Storage");
    ASSERT_EQ(Focused(), "Town/Bike/Storage");
    ASSERT_TRUE(PressUse());
    RunSeconds(1.0);
    EXPECT_EQ(bike.itemCount, bike.vehicleObject.totalDeliveryCarry);
    ASSERT_EQ(hub.alerts.size(), 1u);
    EXPECT_EQ(hub.alerts[0], "You exceeded Vehicle Capacity");
    EXPECT_EQ(parcel->gameObject().transform.parent(), &Find("Player/Head/HoldPoint").transform) << "still in hand";
    EXPECT_TRUE(DestinationManager::instance->currentDestinations.empty()) << "its address is not on the run";
}

TEST_F(DeliveryScenario, QuittingMidRunPutsTheParcelsProductsBackOnTheirShelvesAndPaysNothing)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    const int pieces = Find(kCarton).GetComponent<ProductBox>()->quantity;
    const int kind = Find(kCarton).GetComponent<ProductBox>()->productObject->id;
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    const int packed = parcel->packedCount;
    ASSERT_GT(packed, 0);
    // Packed pieces are gone from the shop's view while the parcel is out.
    EXPECT_EQ(OnLevel(), pieces - packed);
    EXPECT_EQ(InLedger(), pieces - packed);
    LoadAndBoardBike();
    const float cash = GameManager::instance->playerCash;

    QuitAndRestart();
    EXPECT_EQ(OnLevel(), pieces) << "the parcel's products are back on their level";
    EXPECT_EQ(InLedger(), pieces) << "and counted as free stock";
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0);
    int levelsOfKind = 0;
    for (const ItemPlacementClass& l : Find(kUnit).GetComponent<ShelvingSystem>()->itemShelves)
        levelsOfKind += l.productObj && l.productObj->id == kind ? 1 : 0;
    EXPECT_EQ(levelsOfKind, 1) << "the level still holds its product";
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash) << "nothing was paid";
    EXPECT_EQ(Find("Town/Bike").GetComponent<CargoVehicle>()->itemCount, 0);
    EXPECT_TRUE(DestinationManager::instance->currentDestinations.empty());
    // And a second quit keeps it so: nothing is counted twice.
    QuitAndRestart();
    EXPECT_EQ(OnLevel(), pieces);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash);
}

TEST_F(DeliveryScenario, ADeliveredParcelsProductsStayGoneAndItsPaymentIsKeptOnceAfterARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    const int pieces = Find(kCarton).GetComponent<ProductBox>()->quantity;
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    const int packed = parcel->packedCount;
    DestinationClass* address = parcel->boxDestination;
    ASSERT_NE(address, nullptr);
    const float price = address->amountPayable;
    const std::string drop = "Town/DropOffs/" + std::to_string(address->destinationObject->houseNo);
    LoadAndBoardBike();
    const float cash = GameManager::instance->playerCash;
    ASSERT_TRUE(RideTo(drop));
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction());
    ASSERT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);

    // Killed right after the delivery (no pause): the delivery's own write holds both.
    scene.reset();
    Start(1.5);
    EXPECT_EQ(OnLevel(), pieces - packed) << "the delivered products do not come back";
    EXPECT_EQ(InLedger(), pieces - packed);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price) << "paid once";

    QuitAndRestart();
    EXPECT_EQ(OnLevel(), pieces - packed);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
}
