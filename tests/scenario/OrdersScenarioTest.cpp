// Customers' orders in the whole authored world, as a person plays it: the
// starter carton shelved, the shop opened at its sign, an order arriving on
// the computer's orders tab, accepted there; a second one declined; and the
// stock counted again after a restart with an order waiting; orders left on
// the tab overnight, one of them packed and loaded the next day and the others
// declined, each holding its own shelved pieces until then; and a piece no
// order held, packed just as the next order comes, which that order cannot draw.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "day/DayManager.h"
#include "delivery/DestinationManager.h"
#include "interaction/InteractionStateMachine.h"
#include "orders/NewBoxSpawner.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderItem.h"
#include "orders/OrderManager.h"
#include "orders/OrderPanel.h"
#include "store/ProductItem.h"
#include "platform/storage/Storage.h"
#include "platform/ui/CanvasGroup.h"
#include "scene/OrdersScene.h"
#include "scene/OrdersTuning.h"
#include "scene/ShopScene.h"
#include "platform/ui/Text.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"

namespace
{
const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
const std::string kLevel = kUnit + "/Model/Level1";
const std::string kList = "UI/StorePanel/Orders/List/";
/// Where the view aims to use a shelved yogurt: its lid, seen over the piece in front.
const glm::vec3 kOverTheLid{0.0f, 0.08f, 0.0f};

class OrdersScenario : public WorldFixture
{
protected:
    int Shelved()
    {
        int n = 0;
        for (ShelvingSystem* u : scene->FindObjectsOfType<ShelvingSystem>())
            for (const ItemPlacementClass& l : u->itemShelves)
                for (const ShelfClass& s : l.shelfItems) n += s.isOccupied ? 1 : 0;
        return n;
    }
    /// Turns the view onto a piece of the starter unit that no order on the tab
    /// has drawn and that nothing stands in front of; nullptr when there is none.
    SceneObject* LookAtAnUndrawnPiece()
    {
        std::vector<int> drawn;
        for (OrderClass* o : OnTheTab())
            for (const OrderListClass& l : o->orderList) drawn.push_back(l.itemInstanceID);
        for (const ItemPlacementClass& l : Find(kUnit).GetComponent<ShelvingSystem>()->itemShelves)
            for (const ShelfClass& slot : l.shelfItems)
            {
                SceneObject* piece = slot.itemObj.Get();
                if (!piece || std::ranges::find(drawn, piece->GetInstanceID()) != drawn.end()) continue;
                LookAt(piece->transform.position() + kOverTheLid);
                if (FocusedObject() == piece) return piece;
            }
        return nullptr;
    }
    /// The object under the crosshair, or nullptr.
    SceneObject* FocusedObject()
    {
        auto* m = scene->FindObjectOfType<InteractionStateMachine>();
        Interaction* f = m ? m->currentInteractable.Get() : nullptr;
        return f ? &f->gameObject() : nullptr;
    }
    std::string TextOf(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
    /// The shelved piece with this instance number, or nullptr when no slot holds it.
    SceneObject* ShelvedPiece(int instanceID)
    {
        for (ShelvingSystem* u : scene->FindObjectsOfType<ShelvingSystem>())
            for (const ItemPlacementClass& l : u->itemShelves)
                for (const ShelfClass& slot : l.shelfItems)
                    if (slot.itemObj && slot.itemObj->GetInstanceID() == instanceID) return slot.itemObj.Get();
        return nullptr;
    }
    /// Walks to the starter unit and uses the shelved piece with this instance number.
    void UsePiece(int instanceID)
    {
        SceneObject* piece = ShelvedPiece(instanceID);
        ASSERT_NE(piece, nullptr);
        glm::vec3 unit = Find(kUnit).transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        // At the top of its lid, so that the ray passes over a piece in front of it.
        LookAt(piece->transform.position() + kOverTheLid);
        ASSERT_EQ(FocusedObject(), piece) << "looking at " << Focused();  // its siblings share its name
        ASSERT_TRUE(PressUse());
        RunSeconds(0.7);
    }
    /// Accepts the order on the tile with this number and takes the parcel box from the stack.
    NewOrderBox* AcceptAndTakeBox(int tile)
    {
        if (!Click("UI/ShopButton") || !Click("UI/StorePanel/Tabs/Orders") ||
            !Click(kList + std::to_string(tile) + "/Buttons/Accept") || !Click("UI/StorePanel/Close"))
            return nullptr;
        const std::string box = "Shop/PackingSpot/ParcelBox";
        glm::vec3 spot = Find(box).transform.position();
        Place({spot.x + 1.3f, 0.2f, spot.z});
        LookAt(Find(box).transform.position() + glm::vec3(0, 0.15f, 0));
        if (Focused() != box)
        {
            ADD_FAILURE() << "looking at " << Focused() << ", not the box";
            return nullptr;
        }
        NewOrderBox* parcel = Find(box).GetComponent<NewOrderBox>();
        if (!PressUse()) return nullptr;
        RunSeconds(1.2);
        return parcel;
    }
    /// The orders on the tab, in the order of their tiles.
    std::vector<OrderClass*> OnTheTab()
    {
        std::vector<OrderClass*> out;
        for (const Ref<OrderItem>& tile : OrderManager::instance->orderPanel->orderItems)
            if (tile && tile->currentOrder) out.push_back(tile->currentOrder.get());
        return out;
    }
    /// Each unpacked line of an order on the tab names a shelved piece of its
    /// own and the ledger holds it; the ledger holds no other shelved piece (a
    /// packed piece is still held while it jumps into the parcel); and the free
    /// stock is exactly the shelved pieces that no order needs.
    void ExpectHoldsAreThoseOfTheTab(const std::string& when)
    {
        SCOPED_TRACE(when);
        std::vector<int> needed;
        for (OrderClass* o : OnTheTab())
            for (const OrderListClass& l : o->orderList)
                if (!l.isParceled)
                {
                    needed.push_back(l.itemInstanceID);
                    EXPECT_NE(ShelvedPiece(l.itemInstanceID), nullptr) << "order #" << o->orderID << " holds no shelved piece";
                }
        std::ranges::sort(needed);
        EXPECT_EQ(std::ranges::adjacent_find(needed), needed.end()) << "no two lines share a piece";
        InventoryManager& ledger = *InventoryManager::instance;
        ledger.GetReservedCount();  // drops pieces that are gone
        for (int id : needed) EXPECT_TRUE(ledger.IsReserved(id)) << "piece " << id << " is not held";
        for (const Ref<ProductItem>& r : ledger.activeOrderItems)
        {
            if (!r || std::ranges::binary_search(needed, r->gameObject().GetInstanceID())) continue;
            EXPECT_EQ(ShelvedPiece(r->gameObject().GetInstanceID()), nullptr)
                << r->gameObject().Path() << " is held on its shelf for no order on the tab";
        }
        EXPECT_EQ(ledger.GetStockCount(), Shelved() - static_cast<int>(needed.size())) << "free stock";
    }
    /// Shelves the starter carton and throws the empty carton away.
    void ShelveAndBinStarterCarton()
    {
        ASSERT_NO_FATAL_FAILURE(ShelveStarterCarton());
        glm::vec3 trash = Find("Shop/TrashCan").transform.position();
        Place({trash.x - 1.2f, 0.2f, trash.z});
        LookAt("Shop/TrashCan");
        ASSERT_EQ(Focused(), "Shop/TrashCan");
        ASSERT_TRUE(PressUse());
        RunSeconds(1.0);
    }
};

TEST_F(OrdersScenario, AnOrderArrivesOnTheOrdersTabIsAcceptedAndADeclinedOnesPiecesAreFreeAgain)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    ShelveStarterCarton();
    const int shelved = Shelved();
    ASSERT_GT(shelved, 0);
    EXPECT_TRUE(Find("UI/StorePanel/Orders/Empty").activeSelf());
    OpenShop();
    RunSeconds(1.8);
    OrderManager& orders = *OrderManager::instance;
    EXPECT_TRUE(orders.newOrders.empty()) << "not before 2 s";
    RunSeconds(0.4);
    ASSERT_EQ(orders.newOrders.size(), 1u);
    OrderClass& first = *orders.newOrders[0];
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), first.orderCount);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved - first.orderCount);
    EXPECT_FLOAT_EQ(Find("UI/OrderAlert").GetComponent<CanvasGroup>()->alpha, 1.0f) << "the pop-up is up";
    EXPECT_GT(Find("UI/OrderAlert").transform.localScale().x, 0.0f);
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(Find("UI/OrderAlert").GetComponent<CanvasGroup>()->alpha, 0.0f) << "and gone again";
    ASSERT_TRUE(first.destination);
    const int house = first.destination->destinationObject->houseNo;
    EXPECT_NE(scene->Find("Town/House" + std::to_string(0)), nullptr);
    EXPECT_NE(scene->Find("Town/DropOffs/" + std::to_string(house)), nullptr) << "a house of the town";

    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Orders"));
    EXPECT_FALSE(Find("UI/StorePanel/Orders/Empty").activeInHierarchy());
    EXPECT_EQ(TextOf(kList + "1/Number"), "# 1");
    EXPECT_EQ(TextOf(kList + "1/Pieces"), "x" + std::to_string(first.orderCount));
    EXPECT_EQ(TextOf(kList + "1/Customer"), first.orderName);
    ASSERT_TRUE(Click(kList + "1/Buttons/Accept"));
    EXPECT_TRUE(first.isActive);
    EXPECT_EQ(orders.currentActiveOrder.get(), &first);
    EXPECT_FALSE(Find(kList + "1/Buttons").activeSelf());
    EXPECT_TRUE(Find(kList + "1/Active").activeSelf());
    EXPECT_TRUE(Find("UI/OrderMessage").activeInHierarchy()) << "the active order's message";
    EXPECT_EQ(TextOf("UI/OrderMessage/Message/Progress/Count"), "0/" + std::to_string(first.orderCount));
    ASSERT_TRUE(Click("UI/StorePanel/Close"));

    // The next order comes after the drawn wait; it is declined.
    RunSeconds(orders.timeBetweenOrders + 0.3);
    ASSERT_EQ(orders.newOrders.size(), 2u);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Orders"));
    ASSERT_TRUE(Click(kList + "2/Buttons/Decline"));
    RunSeconds(0.1);
    EXPECT_EQ(scene->Find(kList + "2"), nullptr);
    EXPECT_EQ(orders.newOrders.size(), 1u);
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), first.orderCount) << "the declined pieces are free again";
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved - first.orderCount);
    ASSERT_TRUE(Click("UI/StorePanel/Close"));

    // A restart with an order waiting: every shelved product is free stock.
    scene->Pause(true);
    scene.reset();
    Start(1.5);
    EXPECT_EQ(Shelved(), shelved);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved);
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0);
    EXPECT_TRUE(OrderManager::instance->newOrders.empty()) << "orders are not saved";
}
}

namespace
{
TEST_F(OrdersScenario, AnAcceptedOrderIsPackedFromTheShelvesIntoASealedParcelAddressedToAHouse)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ShelveStarterCarton();
    const int shelved = Shelved();
    // The empty carton goes into the trash can.
    glm::vec3 trash = Find("Shop/TrashCan").transform.position();
    Place({trash.x - 1.2f, 0.2f, trash.z});
    LookAt("Shop/TrashCan");
    ASSERT_EQ(Focused(), "Shop/TrashCan");
    ASSERT_TRUE(PressUse());
    RunSeconds(1.0);
    OpenShop();
    RunSeconds(2.3);
    OrderManager& orders = *OrderManager::instance;
    ASSERT_EQ(orders.newOrders.size(), 1u);
    OrderClass& order = *orders.newOrders[0];
    const int pieces = order.orderCount;
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Orders"));
    ASSERT_TRUE(Click(kList + "1/Buttons/Accept"));
    ASSERT_TRUE(Click("UI/StorePanel/Close"));
    EXPECT_EQ(NewBoxSpawner::instance->numberOfBoxesLeft, 4) << "one box grew on the stack at start";

    const std::string box = "Shop/PackingSpot/ParcelBox";
    glm::vec3 spot = Find(box).transform.position();
    Place({spot.x + 1.3f, 0.2f, spot.z});
    LookAt(Find(box).transform.position() + glm::vec3(0, 0.15f, 0));
    ASSERT_EQ(Focused(), box);
    SceneObject* parcel = &Find(box);
    ASSERT_TRUE(PressUse());
    RunSeconds(1.2);
    auto* hand = scene->FindObjectOfType<InteractionStateMachine>();
    ASSERT_TRUE(hand->pickUpObject);
    EXPECT_EQ(&hand->pickUpObject->gameObject(), parcel) << "the box is in hand";
    NewOrderBox* packed = parcel->GetComponent<NewOrderBox>();
    ASSERT_EQ(packed->boxDestination, order.destination.get()) << "addressed as it is taken";
    EXPECT_EQ(NewBoxSpawner::instance->numberOfBoxesLeft, 3) << "the next box grew on the stack";
    EXPECT_FALSE(Find("UI/OrderMessage/Message/Complete").activeSelf()) << "nothing packed yet";

    // Each ordered piece is used on its shelf.
    for (const OrderListClass& line : order.orderList) ASSERT_NO_FATAL_FAILURE(UsePiece(line.itemInstanceID));
    EXPECT_EQ(order.PackedCount(), pieces);
    EXPECT_EQ(packed->packedCount, pieces);
    EXPECT_EQ(Shelved(), shelved - pieces) << "the shelves lost exactly the packed pieces";
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved - pieces);
    EXPECT_EQ(parcel->transform.Find("Items")->childCount(), 0) << "the packed pieces are gone from the shop";

    ASSERT_TRUE(Find("UI/OrderMessage/Message/Complete").activeInHierarchy());
    ASSERT_TRUE(Click("UI/OrderMessage/Message/Complete"));
    RunSeconds(0.6);
    EXPECT_TRUE(packed->isOrderComplete);
    EXPECT_FALSE(packed->isOpen) << "sealed";
    EXPECT_TRUE(Find("UI/OrderMessage/Ending").activeSelf());
    EXPECT_EQ(&hand->pickUpObject->gameObject(), parcel) << "still in hand";
    const int house = packed->boxDestination->destinationObject->houseNo;
    EXPECT_NE(scene->Find("Town/DropOffs/" + std::to_string(house)), nullptr) << "a house of the town";
}

TEST_F(OrdersScenario, PackingThePiecesAnotherWaitingOrderHoldsLeavesThatOrderPiecesOnTheShelves)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ShelveStarterCarton();
    const int shelved = Shelved();
    glm::vec3 trash = Find("Shop/TrashCan").transform.position();
    Place({trash.x - 1.2f, 0.2f, trash.z});
    LookAt("Shop/TrashCan");
    ASSERT_EQ(Focused(), "Shop/TrashCan");
    ASSERT_TRUE(PressUse());  // the empty carton goes
    RunSeconds(1.0);
    OpenShop();
    OrderManager& orders = *OrderManager::instance;
    for (double t = 0; t < 60 && orders.newOrders.size() < 2; t += 0.5) RunSeconds(0.5);
    ASSERT_GE(orders.newOrders.size(), 2u);
    OrderClass& first = *orders.newOrders[0];
    OrderClass& second = *orders.newOrders[1];
    NewOrderBox* parcel = AcceptAndTakeBox(first.orderID);
    ASSERT_NE(parcel, nullptr);
    ASSERT_EQ(orders.currentActiveOrder.get(), &first);

    // Every piece on the shelves is the same yogurt: the player packs for the
    // active order the very pieces the second order was drawn with.
    const size_t n = std::min(first.orderList.size(), second.orderList.size());
    std::vector<int> theirs;
    for (size_t i = 0; i < n; ++i) theirs.push_back(second.orderList[i].itemInstanceID);
    for (int id : theirs) ASSERT_NO_FATAL_FAILURE(UsePiece(id));
    EXPECT_EQ(first.PackedCount(), static_cast<int>(n));
    EXPECT_EQ(parcel->packedCount, static_cast<int>(n));

    // Each unpacked line of every waiting order names a piece of its own still on the shelves,
    // and the ledger holds exactly those.
    InventoryManager& ledger = *InventoryManager::instance;
    std::vector<int> needed, held;
    for (const auto& o : orders.newOrders)
        for (const OrderListClass& l : o->orderList)
            if (!l.isParceled)
            {
                needed.push_back(l.itemInstanceID);
                EXPECT_NE(ShelvedPiece(l.itemInstanceID), nullptr) << "order #" << o->orderID << " holds a packed piece";
            }
    ledger.GetReservedCount();  // drops pieces that are gone
    for (const Ref<ProductItem>& r : ledger.activeOrderItems)
        if (r) held.push_back(r->gameObject().GetInstanceID());
    std::ranges::sort(needed);
    std::ranges::sort(held);
    EXPECT_EQ(held, needed);
    EXPECT_EQ(std::ranges::adjacent_find(needed), needed.end()) << "no two lines share a piece";
    EXPECT_EQ(ledger.GetStockCount() + ledger.GetReservedCount(), shelved - static_cast<int>(n));
    EXPECT_EQ(Shelved(), shelved - static_cast<int>(n));
}

TEST_F(OrdersScenario, AFileNamingAHouseTheTownDoesNotHaveRefusesTheStart)
{
    nlohmann::json j = nlohmann::json::parse(Storage::ReadText(OrdersTuning::DefaultFile()).value_or("{}"));
    j["addresses"][0]["houseNo"] = 99;
    std::filesystem::create_directories(dataDir);
    const std::string file = (dataDir / "orders.json").string();
    std::ofstream(file) << j.dump();
    scene = std::make_unique<Scene>();
    ShopScene::Objects shop = ShopScene::Build(*scene);
    EXPECT_EQ(shop.houses.size(), 10u);
    CoreScene::Objects core;
    SceneObject& ui = scene->CreateObject("UI");
    OrdersScene::Objects out = OrdersScene::Build(*scene, core, shop, ui, file);
    EXPECT_NE(out.error.find("addresses[0].houseNo"), std::string::npos) << out.error;
    EXPECT_EQ(out.orders, nullptr) << "nothing is built";
}
}

namespace
{
/// A working day of a minute, so that a few orders come in it and are still
/// waiting on the orders tab when the next day begins.
class OvernightOrders : public OrdersScenario
{
protected:
    OvernightOrders()
    {
        worldOptions.daySpeed = 12.0f;
        worldOptions.ads = "none";
    }
    /// Lets the working hours run out, ends the day at the top bar's button and goes on to the next.
    void EndTheDay()
    {
        DayManager& day = *DayManager::instance;
        const int today = day.currentDay;
        for (double t = 0; t < 90 && !day.isDayEnded; t += 0.5) RunSeconds(0.5);
        ASSERT_TRUE(day.isDayEnded);
        ASSERT_TRUE(Click("UI/TopBar/DayEndButton"));
        RunSeconds(1.6);
        ASSERT_TRUE(Click("UI/DayEnd/Continue"));
        RunSeconds(2.0);
        ASSERT_EQ(day.currentDay, today + 1);
    }
};

TEST_F(OvernightOrders, OrdersLeftFromYesterdayKeepTheirPiecesUntilOneIsPackedAndLoadedAndTheOtherDeclined)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NO_FATAL_FAILURE(ShelveAndBinStarterCarton());
    const int shelved = Shelved();
    OpenShop();
    OrderManager& orders = *OrderManager::instance;
    for (double t = 0; t < 55 && orders.newOrders.size() < 2; t += 0.5) RunSeconds(0.5);
    ASSERT_GE(orders.newOrders.size(), 2u) << "two orders in the first day";

    // The night: the list is empty, the tiles and their holds stay.
    ASSERT_NO_FATAL_FAILURE(EndTheDay());
    EXPECT_TRUE(orders.newOrders.empty());
    std::vector<OrderClass*> yesterday = OnTheTab();
    ASSERT_GE(yesterday.size(), 2u);
    int held = 0;
    for (OrderClass* o : yesterday) held += o->orderCount;
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), held);
    ExpectHoldsAreThoseOfTheTab("the next morning");

    // Yesterday's first order is accepted and packed, starting with the very
    // pieces yesterday's second order holds (every piece is the same yogurt).
    OrderClass& first = *yesterday[0];
    OrderClass& second = *yesterday[1];
    const std::string firstTile = kList + std::to_string(first.orderID);
    const std::string secondTile = kList + std::to_string(second.orderID);
    NewOrderBox* parcel = AcceptAndTakeBox(first.orderID);
    ASSERT_NE(parcel, nullptr);
    ASSERT_TRUE(first.isActive);
    const size_t n = std::min(first.orderList.size(), second.orderList.size());
    std::vector<int> theirs;
    for (size_t i = 0; i < n; ++i) theirs.push_back(second.orderList[i].itemInstanceID);
    for (int id : theirs) ASSERT_NO_FATAL_FAILURE(UsePiece(id));
    ExpectHoldsAreThoseOfTheTab("with yesterday's second order's pieces packed for the first");
    for (size_t guard = 0; first.PackedCount() < first.orderCount && guard < first.orderList.size(); ++guard)
    {
        auto unpacked = std::ranges::find_if(first.orderList, [](const OrderListClass& l) { return !l.isParceled; });
        ASSERT_NO_FATAL_FAILURE(UsePiece(unpacked->itemInstanceID));
    }
    ASSERT_EQ(first.PackedCount(), first.orderCount);
    ASSERT_TRUE(Click("UI/OrderMessage/Message/Complete"));
    RunSeconds(0.6);
    ASSERT_TRUE(parcel->isOrderComplete);
    DestinationClass* firstAddress = first.destination.get();
    ASSERT_NO_FATAL_FAILURE(LoadIntoTheBike());
    EXPECT_EQ(scene->Find(firstTile), nullptr) << "the loaded order's tile goes";
    ASSERT_EQ(DestinationManager::instance->currentDestinations.size(), 1u);
    EXPECT_EQ(DestinationManager::instance->currentDestinations[0].get(), firstAddress);
    ExpectHoldsAreThoseOfTheTab("with yesterday's first order loaded");
    EXPECT_EQ(Shelved(), shelved - first.orderCount);

    // Yesterday's other orders are declined: their pieces and addresses are free again.
    DestinationClass* secondAddress = second.destination.get();
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Orders"));
    for (size_t i = yesterday.size(); i-- > 1;)
    {
        ASSERT_TRUE(Click(kList + std::to_string(yesterday[i]->orderID) + "/Buttons/Decline"));
        RunSeconds(0.1);
    }
    ASSERT_TRUE(Click("UI/StorePanel/Close"));
    EXPECT_EQ(scene->Find(secondTile), nullptr);
    EXPECT_TRUE(OnTheTab().empty());
    EXPECT_TRUE(secondAddress->IsFree());
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0) << "no hold outlives its order";
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved - first.orderCount);

    // A restart with the parcel still on the bike: its pieces are back on their
    // shelves, and every shelved product is free stock.
    scene->Pause(true);
    scene.reset();
    Start(1.5);
    EXPECT_EQ(Shelved(), shelved);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), shelved);
    EXPECT_EQ(InventoryManager::instance->GetReservedCount(), 0);
}
}

namespace
{
TEST_F(OrdersScenario, APieceNoOrderHeldIsNoFreeStockWhileItJumpsIntoTheParcelSoTheNextOrderCannotDrawIt)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NO_FATAL_FAILURE(ShelveAndBinStarterCarton());
    OpenShop();
    OrderManager& orders = *OrderManager::instance;
    for (double t = 0; t < 10 && orders.newOrders.empty(); t += 0.1) RunSeconds(0.1);
    ASSERT_EQ(orders.newOrders.size(), 1u);
    OrderClass& first = *orders.newOrders[0];
    NewOrderBox* parcel = AcceptAndTakeBox(first.orderID);
    ASSERT_NE(parcel, nullptr);

    // Every piece is the same yogurt: the player packs one that no order drew,
    // just as the next order is about to come.
    glm::vec3 unit = Find(kUnit).transform.position();
    Place({unit.x, 0.2f, unit.z - 1.4f});
    SceneObject* piece = LookAtAnUndrawnPiece();
    ASSERT_NE(piece, nullptr);
    ASSERT_GT(orders.timeBetweenOrders, 0.3f);
    while (orders.timeBetweenOrders > 0.25f) scene->Frame(1.0 / 60.0);
    Ref<SceneObject> packed(piece);
    ASSERT_TRUE(PressUse());
    ASSERT_EQ(first.PackedCount(), 1);
    EXPECT_EQ(first.orderList[0].itemInstanceID, packed->GetInstanceID()) << "the packed piece is its line's";
    ExpectHoldsAreThoseOfTheTab("as the piece jumps into the parcel");

    // The next order comes while the piece is still in the air.
    RunSeconds(0.2);
    ASSERT_EQ(orders.newOrders.size(), 2u);
    ASSERT_TRUE(packed) << "still jumping";
    for (const OrderListClass& l : orders.newOrders[1]->orderList)
        EXPECT_NE(l.itemInstanceID, packed->GetInstanceID()) << "the new order drew the packed piece";
    ExpectHoldsAreThoseOfTheTab("with the next order drawn during the jump");
    RunSeconds(0.5);
    EXPECT_FALSE(packed) << "in the parcel and gone";
    ExpectHoldsAreThoseOfTheTab("once the piece is in the parcel");
}
}
