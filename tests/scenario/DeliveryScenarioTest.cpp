// A delivery run in the whole authored world, as a person plays it: an order
// packed and sealed, the parcel put into the bike's cargo box, the bike
// boarded and ridden by the autopilot along the roads to the address, the
// parcel delivered at rest with the vehicle action button, the way back to
// the shop's end point and the bike parked again.
#include "DeliveryFixture.h"

namespace
{
// Adds nothing to the fixture; it gives the tests below their suite name.
class DeliveryScenario : public DeliveryFixture
{
};
}

// Follows one parcel round the full loop. Cash, satisfied customers, cargo count and markers are
// checked at each stop, and the bike's first position is kept to see that it comes back there.
TEST_F(DeliveryScenario, AParcelIsRiddenToItsAddressPaidOnceAndTheBikeParksAtTheShop)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    ASSERT_FALSE(parcel->isOpen) << "sealed";
    DestinationClass* address = parcel->boxDestination;
    ASSERT_NE(address, nullptr);
    // Copied before the ride, so the payment is checked against what the address promised and not
    // against anything the delivery may change.
    const float price = address->amountPayable;
    ASSERT_GT(price, 0.0f);
    auto& bike = *Find("Town/Bike").GetComponent<CargoVehicle>();
    const glm::vec3 parked = Find("Town/Bike").transform.position();

    // Into the bike's cargo box, from behind the bike.
    ASSERT_NO_FATAL_FAILURE(LoadIntoTheBike());
    EXPECT_EQ(bike.itemCount, 1);
    ASSERT_EQ(DestinationManager::instance->currentDestinations.size(), 1u);
    // Compares pointers: the run must hold the very address that the parcel carries, not an equal
    // one.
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
    // Drop-off points are named by house number, so house 7 is found at Town/DropOffs/7.
    const std::string drop = "Town/DropOffs/" + std::to_string(address->destinationObject->houseNo);
    EXPECT_TRUE(Find(drop).activeSelf());
    WaypointManager& markers = *DestinationManager::instance->waypointManager;
    EXPECT_EQ(markers.waypoints.size(), 1u);
    AudioSource& engine = *Find("Town/Bike").GetComponent<AudioSource>();
    ASSERT_NE(engine.clip(), nullptr);
    EXPECT_TRUE(engine.loop());
    EXPECT_TRUE(engine.isClipPlaying()) << "the engine loop runs while the bike is ridden";

    // Taken after boarding, so the differences below come from the delivery alone.
    const float cash = GameManager::instance->playerCash;
    const int satisfied = DayStatsManager::instance->satisfiedCustomers;
    ASSERT_TRUE(RideTo(drop));
    // A moment at rest lets the game offer the action button, without which the press returns
    // false.
    RunSeconds(0.2);
    ASSERT_TRUE(PressVehicleAction()) << "the action button at rest in the drop-off point";
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
    EXPECT_EQ(DayStatsManager::instance->satisfiedCustomers, satisfied + 1);
    EXPECT_EQ(bike.itemCount, 0);
    // The last address gone, its marker is replaced by the final marker, and the end point is
    // switched on for the ride home.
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
    // Within 5 cm of the first position, much closer than a ride into the end point would stop by
    // itself, so parking has to put the bike back on its spot.
    EXPECT_LT(glm::distance(Find("Town/Bike").transform.position(), parked), 0.05f) << "back on its spot";
    EXPECT_EQ(markers.finalMarker(), nullptr);
    EXPECT_FALSE(Find("Town/EndPoint").activeSelf());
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
    // Turns false if the trash can destroys the parcel, where a raw pointer would give no warning.
    Ref<SceneObject> held(&parcel->gameObject());
    // The path contains the parents, so an unchanged path later means that the parcel still hangs
    // in the same place in the player's hand.
    const std::string inHand = held->Path();
    glm::vec3 trash = Find("Shop/TrashCan").transform.position();
    Place({trash.x - 1.2f, 0.2f, trash.z});
    LookAt("Shop/TrashCan");
    ASSERT_EQ(Focused(), "Shop/TrashCan");
    // Whether the press is taken or not does not matter here; the parcel must be there afterwards
    // in both cases.
    PressUse();
    // Twice the time that ShelveAndOpen gives an empty carton at the same can, so a delayed
    // removal would show.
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

// The two parcels are packed one after the other from a single stocking of the fridge, so
// ShelveAndOpen runs once and AcceptAndPack twice. The ride then visits the addresses in the order
// they were loaded.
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
    // Dropping the height before normalising keeps the direction level. With the van at x 10 and
    // its storage at x 8, the direction is -1 along x and the player stands at 8 - 1.5 = 6.5.
    back.y = 0.0f;
    const glm::vec3 behind = storage + 1.5f * glm::normalize(back);
    auto load = [&](NewOrderBox* parcel) {
        // In a lambda a failed ASSERT leaves the lambda and not the test; the item counts checked
        // after each call show whether the loading worked.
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
    // The test keeps its own list, so the loop over the addresses does not depend on what a
    // delivery does to the manager's.
    std::vector<DestinationClass*> addresses;
    for (const auto& d : destinations.currentDestinations) addresses.push_back(d.get());
    // With one address twice, the second stop would not show that the van can serve two.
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
        // The first parcel is delivered with a click and the second with the key, so both ways to
        // the same action are covered in one run.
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
        // What is left after this stop: with two addresses, 2 - 0 - 1 = 1 after the first and 2 -
        // 1 - 1 = 0 after the second. As i stays below the size, the unsigned subtraction cannot
        // wrap.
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

// Checks the purchase in four places, the lock, the cash, the day's costs and the sheet, and then
// whether it lasts.
TEST_F(DeliveryScenario, TheVanIsBoughtOnceOnTheUpgradesTabAndStaysBoughtAfterARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":2000})");
    Start(1.0);
    auto* van = Find("Town/Van").GetComponent<CargoVehicle>();
    const float price = van->vehicleObject.vehiclePrice;
    // The label shows the price cut to whole units, so the expected text goes through the same
    // cast: 1500.0 would read $1500.
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text,
              "Buy Van for\n$" + std::to_string(static_cast<int>(price)));
    // The van cannot be boarded before it is bought, even loaded.
    ASSERT_FALSE(van->isUnlocked);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Upgrades"));
    ASSERT_TRUE(Click("UI/StorePanel/Upgrades/VanSheet/BuyVan"));
    EXPECT_TRUE(van->isUnlocked);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, 2000.0f - price);
    // Compared with the price itself and not a difference, as nothing else has been spent in this
    // game.
    EXPECT_FLOAT_EQ(DayStatsManager::instance->otherCost, price);
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text, "Vehicle is Bought");
    // The switched-off button is what keeps the van from being paid for twice.
    EXPECT_FALSE(Find("UI/StorePanel/Upgrades/VanSheet/BuyVan").GetComponent<Button>()->interactable);
    Click("UI/StorePanel/Close");

    // No pause comes first, so the purchase must have been written when it was made and not on
    // leaving the game.
    scene.reset();
    Start(1.0);
    EXPECT_TRUE(Find("Town/Van").GetComponent<CargoVehicle>()->isUnlocked) << "isVanBought was saved";
    EXPECT_EQ(Find("UI/StorePanel/Upgrades/VanSheet/Price").GetComponent<Text>()->text, "Vehicle is Bought");
}

// A refusal must leave no half-changed state: the player on foot, the walking controls on, the
// vehicle without a driver and the position kept.
TEST_F(DeliveryScenario, ARefusedBoardingLeavesThePlayerWalking)
{
    // During the tutorial the bike takes no rider before the order step.
    Start(1.0);
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    const glm::vec3 at = Find("Player").transform.position();
    // Raises the boarding event directly, without focus or use key, so the refusal has to come
    // from the code that handles the event.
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
    // Setting the count by hand spares packing a parcel for each free place; the refusal depends
    // on this number having reached the limit.
    bike.itemCount = bike.vehicleObject.totalDeliveryCarry;  // as after loading it full
    // Created after the packing so that alerts from the shop work are not in it, and the single
    // entry checked below belongs to the loading attempt.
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
    // The parent decides where the parcel is: still under the hold point means it was neither
    // dropped nor moved into the cargo.
    EXPECT_EQ(parcel->gameObject().transform.parent(), &Find("Player/Head/HoldPoint").transform) << "still in hand";
    EXPECT_TRUE(DestinationManager::instance->currentDestinations.empty()) << "its address is not on the run";
}

// Counts the products in two independent ways, as objects on the shelves and as numbers in the
// ledger, at three moments: packed, after a quit, and after a second quit. With 4 pieces and 1
// packed, both read 3 and then 4 again.
TEST_F(DeliveryScenario, QuittingMidRunPutsTheParcelsProductsBackOnTheirShelvesAndPaysNothing)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    // Both are read while the starter carton still exists; PackFirstOrder empties it and throws it
    // away.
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
    // A plain copy, so it can be compared with the cash in the scene loaded later.
    const float cash = GameManager::instance->playerCash;

    QuitAndRestart();
    EXPECT_EQ(OnLevel(), pieces) << "the parcel's products are back on their level";
    EXPECT_EQ(InLedger(), pieces) << "and counted as free stock";
    // The order ended with the run, so no piece may stay set aside for it.
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0);
    // Counts the levels assigned to this product. None would mean the level lost its product, and
    // two that the returned pieces were put on another level.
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

// The opposite of a run broken off: here the products must stay away and the money must stay. Both
// have to be saved together, because one without the other would give away goods or take them
// unpaid.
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
    // Price and path are copied out now, since `address` belongs to a scene that is destroyed
    // further down.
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

    // This time the game is paused before it ends, so its full save must agree with what the
    // delivery wrote and not add the payment or the products a second time.
    QuitAndRestart();
    EXPECT_EQ(OnLevel(), pieces - packed);
    EXPECT_FLOAT_EQ(GameManager::instance->playerCash, cash + price);
}
