/*
 * Tests how orders are generated, reserved, accepted, packed, removed and reset. Orders draw their
 * pieces from the shelved stock, so a test first calls Shelve and then either lets game time pass
 * or calls GenerateNewOrder directly to skip the wait. The inventory's free and reserved pieces,
 * the address flags and the manager's newOrders list must change together: an order takes pieces
 * and an address, and deleting or removing it gives them back. A waiting order is accepted through
 * ActivateOrder on a Tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "OrderFixture.h"
#include "orders/OrderItem.h"

// The generation cases are lambdas outside the class hierarchy and get the test as a plain
// OrderManagerTest&, so the protected fixture members they use have to be made public here.
class OrderManagerTest : public OrderFixture
{
public:
    // For the cases of the conditions' table.
    using OrderFixture::destinations;
    using StockFixture::inventory;
    using StockFixture::SetTutorialStep;

protected:
    void SetUp() override
    {
        StartOrders();
        yogurt->currentPrice = 2.5f;
        soda->currentPrice = 1.25f;
    }
    std::set<int> FreeIDs() const
    {
        std::set<int> ids;
        for (auto& r : inventory->inStockItems)
            if (r) ids.insert(r->gameObject().GetInstanceID());
        return ids;
    }
    /// A tile for accepting `order` (the panel's tile, made by hand).
    OrderItem& Tile(OrderClass& order)
    {
        auto& tile = scene->CreateObject("Tile").AddComponent<OrderItem>();
        // LoadItem takes the shared pointer, so the list entry that owns the order is looked up by
        // address. An order no longer in newOrders would leave the tile unloaded.
        for (auto& o : orders->newOrders)
            if (o.get() == &order) tile.LoadItem(o);
        return tile;
    }
};

struct GenerationCase
{
    const char* name;
    std::function<void(OrderManagerTest&, GameManager&, OrderManager&)> arrange;
    bool orderComes;
};

class OrderGenerationTest : public OrderManagerTest, public testing::WithParamInterface<GenerationCase>
{
};

TEST_P(OrderGenerationTest, AnOrderComesOnlyWhileEveryConditionHoldsAndTheWaitRunsOnlyThen)
{
    Shelve(yogurt, 3);
    GetParam().arrange(*this, *game, *orders);
    const size_t before = orders->newOrders.size();
    const float wait = orders->timeBetweenOrders;
    // Longer than the 2-second first wait yet shorter than the 5 seconds drawn after it, so
    // exactly one order can come when the conditions hold.
    StepSeconds(2.5);
    if (GetParam().orderComes)
    {
        EXPECT_EQ(orders->newOrders.size(), before + 1);
        return;
    }
    EXPECT_EQ(orders->newOrders.size(), before);
    EXPECT_FLOAT_EQ(orders->timeBetweenOrders, wait) << "the wait does not run down meanwhile";
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, OrderGenerationTest,
    testing::Values(
        GenerationCase{"AllHold", [](auto&, auto&, auto&) {}, true},
        GenerationCase{"ShopClosed", [](auto&, GameManager& g, auto&) { g.isStoreOpen = false; }, false},
        GenerationCase{"GenerationOff", [](auto&, auto&, OrderManager& o) { o.isStartOrders = false; }, false},
        GenerationCase{"NoStockOnShelves",
                       [](OrderManagerTest& t, auto&, auto&) {
                           while (t.inventory->GetStockCount() > 0) t.inventory->GetActiveOrderItem(0);
                       },
                       false},
        GenerationCase{"ListFull",
                       [](auto&, auto&, OrderManager& o) {
                           o.maximumOrders = 1;
                           o.GenerateNewOrder();
                           // Sets the wait below the 2.5 seconds the test lets pass; with a longer
                           // one no order would come anyway and the case would prove nothing.
                           o.timeBetweenOrders = 2;
                       },
                       false},
        GenerationCase{"TutorialWithAnOrderWaiting",
                       [](OrderManagerTest& t, auto&, OrderManager& o) {
                           t.SetTutorialStep(5);
                           o.GenerateNewOrder();
                           o.timeBetweenOrders = 2;
                       },
                       false},
        GenerationCase{"TutorialWhileDelivering",
                       [](OrderManagerTest& t, auto&, OrderManager& o) {
                           t.SetTutorialStep(5);
                           o.isDelivering = true;
                       },
                       false},
        GenerationCase{"TutorialWithNothingWaiting", [](OrderManagerTest& t, auto&, auto&) { t.SetTutorialStep(5); }, true},
        GenerationCase{"EveryAddressTaken",
                       [](OrderManagerTest& t, auto&, auto&) {
                           // Marks the addresses as taken without any order, so the list has room
                           // and only the lack of a destination blocks.
                           for (auto& a : t.destinations->destinations) a->inOrderQueue = true;
                       },
                       false}),
    [](const testing::TestParamInfo<GenerationCase>& i) { return std::string(i.param.name); });

TEST_F(OrderManagerTest, TheFirstOrderComesTwoSecondsAfterTheConditionsFirstHoldAndTheNextAfterADrawnWait)
{
    StepSeconds(5);  // no stock yet: the first wait is untouched
    EXPECT_FLOAT_EQ(orders->timeBetweenOrders, 2.0f);
    Shelve(yogurt, 4);
    orders->timeBetweenOrders = 2;  // shelving took some of it
    StepSeconds(1.9);
    EXPECT_TRUE(orders->newOrders.empty());
    StepSeconds(0.2);
    ASSERT_EQ(orders->newOrders.size(), 1u);
    EXPECT_EQ(orders->newOrders[0]->orderID, 1);
    EXPECT_NEAR(orders->timeBetweenOrders, 5.0f, 0.1f) << "minTime = maxTime = 5, less the frames since";
    EXPECT_TRUE(orders->newOrderArrived);
    EXPECT_TRUE(std::ranges::find(sounds, SoundEffects::NewOrder) != sounds.end());
    // The second order is due about 7 seconds after the reset (2 + 5): at 2.1 + 4.8 = 6.9 it is
    // still out, at 7.2 it is there.
    StepSeconds(4.8);
    EXPECT_EQ(orders->newOrders.size(), 1u);
    StepSeconds(0.3);
    ASSERT_EQ(orders->newOrders.size(), 2u);
    EXPECT_EQ(orders->newOrders[1]->orderID, 2);
}

// maximumItems is an exclusive upper bound, so 4 allows 1 to 3 pieces. Sixty draws must show each
// of these counts and no other.
TEST_F(OrderManagerTest, PieceCountsStayBelowMaximumItemsAndWithinTheStock)
{
    Shelve(yogurt, 8);
    orders->maximumItems = 4;
    orders->maximumOrders = 100;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
    {
        orders->GenerateNewOrder();
        ASSERT_EQ(orders->newOrders.size(), 1u);
        OrderClass& o = *orders->newOrders[0];
        seen.insert(o.orderCount);
        EXPECT_EQ(o.orderCount, static_cast<int>(o.orderList.size()));
        // Deleting the order returns its pieces and address, so each draw starts from the full
        // stock of 8 and an empty list.
        orders->DeleteOrder(o);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // With two pieces on the shelves an order never has more than two.
    while (inventory->GetStockCount() > 2) inventory->GetActiveOrderItem(0);
    // Now the setting alone would allow up to 9 pieces; the two left in stock are the tighter
    // limit.
    orders->maximumItems = 10;
    for (int i = 0; i < 20; ++i)
    {
        orders->GenerateNewOrder();
        OrderClass& o = *orders->newOrders.back();
        EXPECT_LE(o.orderCount, 2);
        orders->DeleteOrder(o);
    }
}

TEST_F(OrderManagerTest, OrdersReserveDistinctShelvedPiecesAndDecliningGivesBackExactlyThem)
{
    std::vector<ProductItem*> pieces = Shelve(yogurt, 4);
    std::vector<ProductItem*> more = Shelve(soda, 2);
    pieces.insert(pieces.end(), more.begin(), more.end());
    ASSERT_EQ(inventory->GetStockCount(), 6);
    const std::set<int> all = FreeIDs();
    // At most 3 pieces per order, so two orders can never need more than the 6 on the shelves.
    orders->maximumItems = 4;
    orders->GenerateNewOrder();
    orders->GenerateNewOrder();
    ASSERT_EQ(orders->newOrders.size(), 2u);
    OrderClass& a = *orders->newOrders[0];
    OrderClass& b = *orders->newOrders[1];
    std::set<int> reserved;
    for (OrderClass* o : {&a, &b})
        for (const OrderListClass& l : o->orderList)
        {
            EXPECT_TRUE(all.contains(l.itemInstanceID)) << "a shelved piece";
            // The insert reports false in second when the ID was already there, so this catches a
            // piece used twice within one order as well as across both.
            EXPECT_TRUE(reserved.insert(l.itemInstanceID).second) << "no piece is in two lines";
            EXPECT_FALSE(FreeIDs().contains(l.itemInstanceID)) << "reserved pieces are no free stock";
        }
    EXPECT_EQ(inventory->GetStockCount() + inventory->GetReservedCount(), 6);

    // Copied now because DeleteOrder drops the order from the list that owns it; a must not be
    // read afterwards.
    std::vector<int> aPieces = a.ReservedIDs();
    const std::set<int> freeBefore = FreeIDs();
    orders->DeleteOrder(a);
    std::set<int> expected = freeBefore;
    expected.insert(aPieces.begin(), aPieces.end());
    EXPECT_EQ(FreeIDs(), expected) << "exactly the declined order's pieces are free again";
    EXPECT_EQ(inventory->GetReservedCount(), b.orderCount);
    ASSERT_EQ(orders->newOrders.size(), 1u);
    EXPECT_EQ(orders->newOrders[0].get(), &b);
}

TEST_F(OrderManagerTest, AnOrderIsPricedAtItsPiecesSalePricesAndTheAddressOwesThatAmount)
{
    Shelve(yogurt, 4);
    Shelve(soda, 2);
    orders->maximumItems = 6;
    for (int i = 0; i < 5; ++i)
    {
        orders->GenerateNewOrder();
        OrderClass& o = *orders->newOrders.back();
        float sum = 0;
        // The expected total is rebuilt from the lines: two yogurts and one soda give 2.5 + 2.5 +
        // 1.25 = 6.25.
        for (const OrderListClass& l : o.orderList) sum += l.product == yogurt ? 2.5f : 1.25f;
        EXPECT_FLOAT_EQ(o.totalCost, sum);
        ASSERT_TRUE(o.destination);
        EXPECT_FLOAT_EQ(o.destination->amountPayable, sum);
        orders->DeleteOrder(o);
    }
}

TEST_F(OrderManagerTest, TheCustomerIsMrOrMrsAndALastNameOfTheAddress)
{
    Shelve(yogurt, 4);
    orders->maximumOrders = 100;
    std::set<std::string> titles;
    for (int i = 0; i < 40; ++i)
    {
        orders->GenerateNewOrder();
        OrderClass& o = *orders->newOrders.back();
        // The name is a title, a line break and a last name. With the title Mr. the break is at
        // index 3, so the title takes characters 0 to 2 and the last name starts at 4.
        const size_t br = o.orderName.find('\n');
        ASSERT_NE(br, std::string::npos);
        titles.insert(o.orderName.substr(0, br));
        const auto& names = o.destination->destinationObject->lastNames;
        EXPECT_TRUE(std::ranges::find(names, o.orderName.substr(br + 1)) != names.end()) << o.orderName;
        orders->DeleteOrder(o);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"Mr.", "Mrs."}));
}

TEST_F(OrderManagerTest, WithEveryAddressTakenNoOrderComesUntilOneIsFreeAndThenItGoesThere)
{
    Shelve(yogurt, 6);
    orders->maximumOrders = 10;
    // One piece per order: after three orders 3 of the 6 pieces are still free, and with 10 orders
    // allowed only the three addresses can run out.
    orders->maximumItems = 2;
    for (int i = 0; i < 3; ++i) orders->GenerateNewOrder();
    ASSERT_EQ(orders->newOrders.size(), 3u);
    std::set<DestinationClass*> used;
    for (auto& o : orders->newOrders) used.insert(o->destination.get());
    EXPECT_EQ(used.size(), 3u) << "each order holds a different address";
    EXPECT_EQ(destinations->FreeCount(), 0);
    EXPECT_EQ(destinations->GetDestination(), nullptr) << "returns at once";
    orders->GenerateNewOrder();
    StepSeconds(8);
    EXPECT_EQ(orders->newOrders.size(), 3u);
    EXPECT_EQ(orders->orderID, 3);

    // The raw pointer stays valid after the order is deleted, because the destination manager's
    // list shares ownership of the address.
    DestinationClass* freed = orders->newOrders[1]->destination.get();
    orders->DeleteOrder(*orders->newOrders[1]);
    EXPECT_TRUE(freed->IsFree());
    OrderClass* next = WaitForOrder();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->destination.get(), freed);
}

TEST_F(OrderManagerTest, OnlyOneOrderIsActiveAndAcceptingIsRefusedAfterTheDaysEnd)
{
    Shelve(yogurt, 4);
    orders->GenerateNewOrder();
    orders->GenerateNewOrder();
    OrderClass& a = *orders->newOrders[0];
    OrderClass& b = *orders->newOrders[1];
    bool dayEnded = true;
    game->isDayEnded = [&] { return dayEnded; };
    Tile(a).ActivateOrder();
    EXPECT_EQ(alerts.back(), "Start New Day To Receive Orders");
    EXPECT_FALSE(a.isActive);
    dayEnded = false;
    OrderItem& tileA = Tile(a);
    tileA.ActivateOrder();
    EXPECT_TRUE(a.isActive);
    EXPECT_EQ(orders->currentActiveOrder.get(), &a);
    EXPECT_EQ(orders->newOrders.size(), 2u) << "the active order still counts";
    tileA.ActivateOrder();
    EXPECT_EQ(alerts.back(), "Order is already active");
    Tile(b).ActivateOrder();
    EXPECT_EQ(alerts.back(), "Order already active");
    EXPECT_FALSE(b.isActive);
    // The first order is still active here, yet the delivery message comes, so the delivery check
    // takes precedence over the one for an active order.
    orders->isDelivering = true;
    Tile(b).ActivateOrder();
    EXPECT_EQ(alerts.back(), "Current orders are being Delivered");
}

TEST_F(OrderManagerTest, PackingAcceptsEachOrderedPieceOnceAndRefusesTheRest)
{
    EXPECT_FALSE(orders->GetActiveItem(*yogurt));
    EXPECT_EQ(alerts.back(), "There is no order active");
    Shelve(yogurt, 2);
    // Allows 1 or 2 pieces; the loop below draws again until an order has both yogurts, which the
    // two rounds of packing need.
    orders->maximumItems = 3;
    do
    {
        for (auto o : orders->newOrders) orders->DeleteOrder(*o);
        orders->GenerateNewOrder();
    } while (orders->newOrders[0]->orderCount != 2);
    OrderClass& o = *orders->newOrders[0];
    Tile(o).ActivateOrder();
    ASSERT_TRUE(o.isActive);
    EXPECT_FALSE(orders->GetActiveItem(*soda));
    EXPECT_EQ(alerts.back(), "Wrong Item");
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(orders->GetActiveItem(*yogurt));
        // Each round asks first and then raises the packing event. After two rounds no unpacked
        // yogurt is left, so asking again is refused, and raising the event once more brings an
        // alert of its own.
        FPS_Constaints::removeOrderItem.Raise(*yogurt);
    }
    EXPECT_EQ(o.PackedCount(), 2);
    EXPECT_FALSE(orders->GetActiveItem(*yogurt));
    EXPECT_EQ(alerts.back(), "Wrong Item");
    FPS_Constaints::removeOrderItem.Raise(*yogurt);
    EXPECT_EQ(alerts.back(), "Item Not Part of Order");
}

TEST_F(OrderManagerTest, LoadingTheParcelRemovesTheOrderAndFreesTheAddressForTheRun)
{
    Shelve(yogurt, 3);
    orders->GenerateNewOrder();
    OrderClass& o = *orders->newOrders[0];
    // Keeps a share of the order, since removal takes it out of newOrders and o is read
    // afterwards.
    auto keep = orders->newOrders[0];
    Tile(o).ActivateOrder();
    DestinationClass& address = *o.destination;
    orders->RemoveActiveOrder();
    EXPECT_FALSE(o.isActive);
    EXPECT_TRUE(orders->newOrders.empty());
    EXPECT_FALSE(address.inOrderQueue);
    EXPECT_EQ(orders->currentActiveOrder.get(), &o) << "the finished order stays the active record";
    EXPECT_EQ(inventory->GetReservedCount(), 0);
    EXPECT_EQ(inventory->GetStockCount(), 3) << "unpacked pieces are free stock again";
}

TEST_F(OrderManagerTest, ResetOrdersEmptiesTheListButATileLeftFromYesterdayCanStillBeAccepted)
{
    Shelve(yogurt, 3);
    orders->GenerateNewOrder();
    // The tile gets a share in the order, which keeps it alive and acceptable after ResetOrders
    // clears the list.
    OrderItem& tile = Tile(*orders->newOrders[0]);
    orders->ResetOrders();
    EXPECT_TRUE(orders->newOrders.empty());
    // After a reset currentActiveOrder still points to an order, an inactive one with no lines, so
    // it can be read without a null test.
    EXPECT_FALSE(orders->currentActiveOrder->isActive);
    EXPECT_TRUE(orders->currentActiveOrder->orderList.empty());
    tile.ActivateOrder();
    EXPECT_TRUE(tile.currentOrder->isActive);
    EXPECT_EQ(orders->currentActiveOrder, tile.currentOrder);
}

TEST_F(OrderManagerTest, AfterARestartWithOrdersWaitingTheStockCountEqualsTheShelvedProducts)
{
    Shelve(yogurt, 4);
    Shelve(soda, 2);
    orders->GenerateNewOrder();
    orders->GenerateNewOrder();
    ASSERT_GT(inventory->GetReservedCount(), 0);
    scene->Pause(true);
    Restart();
    StepSeconds(1);
    int shelved = 0;
    // Counts the filled slots straight from the units, independent of the inventory, so the two
    // results check each other: 4 yogurts plus 2 sodas make 6, however many were reserved before
    // the restart.
    for (ShelvingSystem* unit : scene->FindObjectsOfType<ShelvingSystem>())
        for (auto& level : unit->itemShelves)
            for (auto& slot : level.shelfItems) shelved += slot.itemObj ? 1 : 0;
    EXPECT_EQ(shelved, 6);
    EXPECT_EQ(inventory->GetStockCount(), 6);
    EXPECT_EQ(inventory->GetReservedCount(), 0);
}
