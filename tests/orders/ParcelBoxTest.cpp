/*
 * Drives parcel packing from a growing box to a shrinking stock ledger, with the tests standing in
 * for the player. A spawner grows a box on a stack, the box is picked up, and static events then
 * bring it a destination, pieces and the signal to complete. Goods are shelved before an order is
 * generated, because its lines name pieces that stand on the shelves. Between actions the scene is
 * stepped, 1.1 s for a box to grow and 0.7 s for a piece to jump in, and the results are read from
 * the order lines, the inventory ledger, the saved box count and the recorded alerts and sounds.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "OrderFixture.h"
#include "core/FPS_Constaints.h"
#include "interaction/NewBoxInteractionBehavior.h"
#include "orders/NewBoxSpawner.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"

namespace
{
// Gives the root the parts of a box: an item parent, four flaps, a collider and a rigidbody.
// StartSpawner passes this function on in a Template, so the boxes on the test stack are built
// here.
void BuildTestParcel(SceneObject& root)
{
    auto& items = root.scene().CreateObject("Items", &root);
    auto& box = root.AddComponent<NewOrderBox>();
    box.itemParent = Ref<SceneObject>(&items);
    // The four flap objects share one name, so the box tells them apart by these references and
    // not by a search.
    for (auto* flap : {&box.front, &box.back, &box.left, &box.right})
        *flap = Ref<SceneObject>(&root.scene().CreateObject("Flap", &root));
    box.frontAngle = 120;
    // Zero scale, a disabled collider and a kinematic body are the opposite of a grown box. The
    // growth test can therefore put the later values (scale 1, enabled, not kinematic) down to the
    // growing.
    root.transform.SetLocalScale(glm::vec3(0.0f));
    root.AddComponent<BoxCollider>(glm::vec3(0.5f, 0.3f, 0.4f)).SetEnabled(false);
    root.AddComponent<Rigidbody>().SetKinematic(true);
}
}

/// The order fixture with the parcel-box stack and an accepted order of shelved pieces.
class ParcelBoxTest : public OrderFixture
{
protected:
    // The stock of 3 is set before a spawner exists, because the spawner takes its count from the
    // player data when it starts. A test that wants another stock has to change boxAmount before
    // it calls StartSpawner.
    void SetUp() override
    {
        StartOrders();
        data = DataManager::instance.Get();
        data->playerData.boxAmount = 3;
    }

    // Sets up the spawner on an inactive object and activates it last. Activation already puts the
    // first box on the stack, so TopBox finds one as soon as this returns, though it is still
    // growing.
    NewBoxSpawner& StartSpawner()
    {
        auto& obj = scene->CreateObject("Spawner");
        // Inactive while the fields are filled in: the parent, the template and the price must be
        // there by the time the component starts to work.
        obj.SetActive(false);
        stack = &scene->CreateObject("Stack");
        auto& s = obj.AddComponent<NewBoxSpawner>();
        s.boxParent = Ref<SceneObject>(stack);
        s.boxPrefab = Template{"TestParcel", BuildTestParcel, false};
        s.boxesPrice = 50;
        obj.SetActive(true);
        spawner = &s;
        return s;
    }

    /// The box on the stack (the newest one).
    NewOrderBox* TopBox()
    {
        // Calling back() on an empty list is undefined, so an empty stack is answered with null
        // first.
        if (stack->transform.childCount() == 0) return nullptr;
        return stack->transform.children().back()->gameObject().GetComponent<NewOrderBox>();
    }

    /// An order drawn from `count` shelved pieces, accepted on its tile.
    OrderClass& AcceptedOrder()
    {
        // Pieces must be shelved before this, since the next line reads the back of newOrders and
        // needs an order to be there. The size is steered through orders->maximumItems: a value of
        // 2 gives an order of one piece.
        orders->GenerateNewOrder();
        OrderClass& o = *orders->newOrders.back();
        auto& tile = scene->CreateObject("Tile").AddComponent<OrderItem>();
        // The tile has to hold the order before it is activated, because activation makes the
        // tile's own order the current one.
        tile.LoadItem(orders->newOrders.back());
        tile.ActivateOrder();
        return o;
    }

    /// A shelved piece that holds the line's reservation.
    static ProductItem* Reserved(const std::vector<ProductItem*>& shelf, const OrderListClass& line)
    {
        // An order line keeps just the instance id of its piece, so the piece is found by id. The
        // list holds plain pointers, so this must run before a listed piece has been packed and
        // destroyed.
        for (ProductItem* p : shelf)
            if (p && p->gameObject().GetInstanceID() == line.itemInstanceID) return p;
        return nullptr;
    }

    DataManager* data = nullptr;
    // Both stay null until StartSpawner has run, so TopBox may not be called before it.
    SceneObject* stack = nullptr;
    NewBoxSpawner* spawner = nullptr;
};

TEST_F(ParcelBoxTest, ABoxGrowsOnTheStackAndTheStockDropsOnlyWhenItHasGrown)
{
    StartSpawner();
    NewOrderBox* box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(spawner->numberOfBoxesLeft, 3) << "still growing";
    EXPECT_FALSE(box->GetComponent<Collider>()->enabled());
    StepSeconds(1.1);
    // The two counters differ by the box on the stack: numberOfBoxesLeft holds those still to come
    // (2), boxAmount those plus the waiting one (2 + 1 = 3).
    EXPECT_EQ(spawner->numberOfBoxesLeft, 2);
    EXPECT_TRUE(box->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(box->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(data->playerData.boxAmount, 3) << "the box waiting on the stack is still one of the stock";
}

TEST_F(ParcelBoxTest, WithTheLastBoxGoneAskingForAnotherSaysNoMoreBoxes)
{
    // With one box in all, nothing is left to come once it has grown, and a request for another
    // must be turned down while that box still stands on the stack.
    data->playerData.boxAmount = 1;
    StartSpawner();
    StepSeconds(1.1);
    EXPECT_EQ(spawner->numberOfBoxesLeft, 0);
    const size_t before = stack->transform.childCount();
    FPS_Constaints::spawnNewBox.Raise();
    EXPECT_EQ(alerts.back(), "No More Boxes");
    EXPECT_EQ(stack->transform.childCount(), before);
}

TEST_F(ParcelBoxTest, PackingAnOrderedPieceTakesItFromTheShelfAndTheLedgerForGood)
{
    std::vector<ProductItem*> shelf = Shelve(yogurt, 4);
    StartSpawner();
    StepSeconds(1.1);
    OrderClass& order = AcceptedOrder();
    ASSERT_FALSE(order.orderList.empty());
    // Read after the order was accepted, so the move of its pieces from free to held stock is
    // already in both numbers and does not blur the effect of packing.
    const int stockBefore = inventory->GetStockCount(), reservedBefore = inventory->GetReservedCount();
    NewOrderBox* box = TopBox();
    // The box reacts to the events below only once it is in hand, so picking it up comes first.
    box->OnPickUp();
    FPS_Constaints::addDestinationToBox.Raise(*order.destination);
    EXPECT_EQ(box->boxDestination, order.destination.get());

    ProductItem* piece = Reserved(shelf, order.orderList[0]);
    ASSERT_NE(piece, nullptr);
    // Fetched now because the piece will be destroyed, and the slots must still be countable after
    // that.
    ShelvingSystem* unit = piece->currentShelving.Get();
    const int slotsBefore = [&] {
        int n = 0;
        for (auto& s : unit->itemShelves[0].shelfItems) n += s.isOccupied ? 1 : 0;
        return n;
    }();
    // The reference turns empty when the piece is destroyed, which a plain pointer could not show.
    Ref<ProductItem> ref(piece);
    FPS_Constaints::productItem.Raise(*piece);
    // Packing has two stages. The line is marked and the slot freed within the event, while the
    // piece itself lives on until its jump has ended.
    EXPECT_TRUE(order.orderList[0].isParceled);
    int slotsAfter = 0;
    for (auto& s : unit->itemShelves[0].shelfItems) slotsAfter += s.isOccupied ? 1 : 0;
    EXPECT_EQ(slotsAfter, slotsBefore - 1) << "the slot is free at once";
    StepSeconds(0.7);
    EXPECT_FALSE(ref) << "the piece is gone once it has jumped in";
    // The hold is used up and not returned. With 4 shelved and 2 of them held, the ledger goes
    // from 2 free and 2 held to 2 free and 1 held.
    EXPECT_EQ(inventory->GetReservedCount(), reservedBefore - 1);
    EXPECT_EQ(inventory->GetStockCount(), stockBefore);
    EXPECT_EQ(box->packedCount, 1);
}

TEST_F(ParcelBoxTest, AFreePieceOfAnOrderedKindGivesTheOrdersHoldBackToStock)
{
    std::vector<ProductItem*> shelf = Shelve(yogurt, 4);
    StartSpawner();
    StepSeconds(1.1);
    orders->maximumItems = 2;  // one piece
    OrderClass& order = AcceptedOrder();
    ASSERT_EQ(order.orderList.size(), 1u);
    ProductItem* free = nullptr;
    // Keeps the last piece whose id is not the one on the order's line, so a piece from free stock
    // gets packed while the order still holds another.
    for (ProductItem* p : shelf)
        if (p->gameObject().GetInstanceID() != order.orderList[0].itemInstanceID) free = p;
    ASSERT_NE(free, nullptr);
    const int onShelves = inventory->GetStockCount() + inventory->GetReservedCount();
    TopBox()->OnPickUp();
    FPS_Constaints::productItem.Raise(*free);
    StepSeconds(0.7);
    EXPECT_EQ(inventory->GetReservedCount(), 0) << "no hold outlives the packed order";
    // Of 4 yogurts 3 are free and 1 is held. Packing a free one leaves 2, and the hold given back
    // makes 3 again, which is onShelves - 1.
    EXPECT_EQ(inventory->GetStockCount(), onShelves - 1) << "the ledger lost exactly the packed piece";
}

/// Which piece of the ordered kind the player packs for the active order.
enum class PackedPiece
{
    AnotherOrdersHold,  ///< the piece a second waiting order holds
    FreePiece,          ///< a piece no order holds (a later order then draws the active order's own hold)
};

/// Two orders of one yogurt each over two shelved yogurts: the active one is
/// packed with a piece other than its own hold, and the waiting one must still
/// hold the yogurt that is left.
class PackedPieceTest : public ParcelBoxTest, public testing::WithParamInterface<PackedPiece>
{
protected:
    /// A new order with its tile, not accepted.
    OrderItem& WaitingOrder()
    {
        // Returns the tile and not the order, so that the test can choose the moment of
        // activation.
        orders->GenerateNewOrder();
        auto& tile = scene->CreateObject("Tile").AddComponent<OrderItem>();
        tile.LoadItem(orders->newOrders.back());
        return tile;
    }

    /// Every unpacked line of the listed orders names its own shelved piece held
    /// in the ledger, the ledger holds no other, and free plus held stock is
    /// exactly the pieces still on the shelves.
    void ExpectHoldsTrue(const std::vector<Ref<ProductItem>>& shelf, const char* when)
    {
        // Compares two sorted lists of ids. Duplicates are kept on purpose: if two lines named the
        // same piece 7, needed would be {7, 7} against a held {7}, and the check would fail.
        std::vector<int> needed;
        for (const auto& o : orders->newOrders)
            for (const OrderListClass& l : o->orderList)
                if (!l.isParceled) needed.push_back(l.itemInstanceID);
        std::vector<int> held;
        inventory->GetReservedCount();  // drops pieces that are gone
        for (const Ref<ProductItem>& r : inventory->activeOrderItems)
            if (r) held.push_back(r->gameObject().GetInstanceID());
        std::ranges::sort(needed);
        std::ranges::sort(held);
        EXPECT_EQ(held, needed) << when << ": the ledger holds exactly the pieces the unpacked lines name";
        // A piece counts while it is alive and still has its shelving, so one that has been packed
        // is left out.
        int onShelves = 0;
        for (const Ref<ProductItem>& p : shelf)
            if (p && p->currentShelving) ++onShelves;
        EXPECT_EQ(inventory->GetStockCount() + inventory->GetReservedCount(), onShelves) << when;
    }
};

// Call the yogurts A and B, with A held by the active order. In the first case a waiting order
// holds B; packing B must leave that order with A instead. In the second case B is free; packing
// it releases A, and an order generated afterwards has to draw A. Both cases end in the same
// state, one yogurt left and held by the waiting order, and share the remaining steps.
TEST_P(PackedPieceTest, EveryWaitingOrderStillHoldsAPieceThatIsOnTheShelves)
{
    std::vector<ProductItem*> shelf = Shelve(yogurt, 2);
    // Taken before anything is packed: the entries of shelf dangle once their piece is destroyed,
    // while these references turn empty.
    std::vector<Ref<ProductItem>> refs(shelf.begin(), shelf.end());
    StartSpawner();
    StepSeconds(1.1);
    orders->maximumItems = 2;  // one piece an order
    const PackedPiece packed = GetParam();

    OrderItem& activeTile = WaitingOrder();
    OrderClass& active = *activeTile.currentOrder;
    // In the first case the second order is generated before the packing, so both yogurts are held
    // when the box takes one.
    OrderItem* waitingTile = packed == PackedPiece::AnotherOrdersHold ? &WaitingOrder() : nullptr;
    activeTile.ActivateOrder();
    ASSERT_EQ(orders->currentActiveOrder.get(), &active);
    ProductItem* piece = nullptr;
    for (ProductItem* p : shelf)
    {
        const int id = p->gameObject().GetInstanceID();
        // The active order's own hold is passed over. Of two yogurts one remains, and when a
        // waiting order exists it must also be the one that order names.
        if (id == active.orderList[0].itemInstanceID) continue;
        if (!waitingTile || id == waitingTile->currentOrder->orderList[0].itemInstanceID) piece = p;
    }
    ASSERT_NE(piece, nullptr);

    NewOrderBox* box = TopBox();
    box->OnPickUp();
    FPS_Constaints::addDestinationToBox.Raise(*active.destination);
    FPS_Constaints::productItem.Raise(*piece);
    EXPECT_TRUE(active.orderList[0].isParceled);
    StepSeconds(0.7);
    ExpectHoldsTrue(refs, "packed");
    // In the second case the order is generated only now, so the yogurt it draws can only be the
    // one whose hold was given back.
    if (!waitingTile)
    {
        waitingTile = &WaitingOrder();  // draws the one yogurt left
        ExpectHoldsTrue(refs, "a later order drawn");
    }

    // Put down first, so the old box no longer listens when a piece is raised for the second
    // order.
    box->OnDropOff();
    orders->RemoveActiveOrder();  // the parcel is loaded into a vehicle
    ExpectHoldsTrue(refs, "the packed order loaded");
    EXPECT_EQ(inventory->GetStockCount(), 0) << "the yogurt left is the waiting order's, not free for another";
    EXPECT_EQ(inventory->GetReservedCount(), 1);
    EXPECT_FALSE(orders->CanGenerate()) << "no later order may draw the waiting order's yogurt";

    // The waiting order is packed with the yogurt it holds.
    OrderClass& next = *waitingTile->currentOrder;
    waitingTile->ActivateOrder();
    ASSERT_EQ(orders->currentActiveOrder.get(), &next);
    ProductItem* left = nullptr;
    // One of the two references is empty by now, so the loop finds the single yogurt that
    // survived.
    for (const Ref<ProductItem>& r : refs)
        if (r) left = r.Get();
    ASSERT_NE(left, nullptr);
    // In the first case the waiting order began with the yogurt that has since been packed, so
    // this match proves that its line was changed to name the other one.
    EXPECT_EQ(left->gameObject().GetInstanceID(), next.orderList[0].itemInstanceID);
    FPS_Constaints::spawnNewBox.Raise();
    StepSeconds(1.1);
    NewOrderBox* second = TopBox();
    // TopBox returns the newest child, so a different pointer shows that another box was really
    // spawned.
    ASSERT_NE(second, box);
    second->OnPickUp();
    FPS_Constaints::productItem.Raise(*left);
    EXPECT_TRUE(next.orderList[0].isParceled);
    StepSeconds(0.7);
    ExpectHoldsTrue(refs, "the second order packed");
    EXPECT_EQ(inventory->GetReservedCount(), 0);
    EXPECT_EQ(inventory->GetStockCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PackedPieceTest,
                         testing::Values(PackedPiece::AnotherOrdersHold, PackedPiece::FreePiece),
                         [](const testing::TestParamInfo<PackedPiece>& i) {
                             // GoogleTest puts this text into the test's name, where just letters,
                             // digits and underscores are allowed.
                             return i.param == PackedPiece::AnotherOrdersHold ? "AnotherOrdersHold" : "FreePiece";
                         });

TEST_F(ParcelBoxTest, APieceTheOrderDoesNotNeedIsRefusedAndStaysOnItsShelf)
{
    std::vector<ProductItem*> yogurts = Shelve(yogurt, 2);
    StartSpawner();
    StepSeconds(1.1);
    orders->maximumItems = 2;  // one piece, and only yogurt stands on the shelves
    OrderClass& order = AcceptedOrder();
    ASSERT_EQ(order.orderList.size(), 1u);
    ASSERT_EQ(order.orderList[0].product, yogurt);
    // Shelved after the order was drawn, so a soda cannot be on it.
    std::vector<ProductItem*> sodas = Shelve(soda, 1);
    NewOrderBox* box = TopBox();
    box->OnPickUp();
    ProductItem* ordered = Reserved(yogurts, order.orderList[0]);
    ProductItem* otherYogurt = yogurts[0] == ordered ? yogurts[1] : yogurts[0];
    // Fills the order's single line. From here the other yogurt is of an ordered kind that is no
    // longer wanted, while the soda was never ordered.
    FPS_Constaints::productItem.Raise(*ordered);
    StepSeconds(0.7);
    // Read after the packing: one yogurt and one soda are left, and neither refusal below may
    // change the count.
    const int stock = inventory->GetStockCount();

    struct Case
    {
        const char* name;
        ProductItem* piece;
    };
    for (const Case& c : {Case{"a kind not ordered", sodas[0]}, Case{"an ordered kind already packed", otherYogurt}})
    {
        // Emptied for each case, because the check compares the whole list: both alerts, in this
        // order, whatever the reason for the refusal.
        alerts.clear();
        ShelvingSystem* unit = c.piece->currentShelving.Get();
        Transform* parent = c.piece->transform().parent();
        FPS_Constaints::productItem.Raise(*c.piece);
        // Waits as long as a jump into the box takes, so a piece accepted by mistake would have
        // left its shelf by the time of the checks.
        StepSeconds(0.7);
        EXPECT_EQ(alerts, (std::vector<std::string>{"Wrong Item", "Already Parceled"})) << c.name;
        EXPECT_EQ(c.piece->currentShelving.Get(), unit) << c.name << ": stays on its shelf";
        EXPECT_EQ(c.piece->transform().parent(), parent) << c.name << ": not moved into the box";
    }
    EXPECT_EQ(inventory->GetStockCount(), stock) << "refused pieces stay in stock";
    EXPECT_EQ(box->packedCount, 1);
}

TEST_F(ParcelBoxTest, OnlyTheBoxInHandPacksAndCompletingSealsItEvenWhenShut)
{
    std::vector<ProductItem*> shelf = Shelve(yogurt, 2);
    StartSpawner();
    StepSeconds(1.1);
    orders->maximumItems = 2;
    OrderClass& order = AcceptedOrder();
    NewOrderBox* box = TopBox();
    // The box has grown and an order is active; all that is missing is that somebody holds the
    // box.
    FPS_Constaints::productItem.Raise(*Reserved(shelf, order.orderList[0]));
    EXPECT_FALSE(order.orderList[0].isParceled) << "no box in hand: nothing listens";
    FPS_Constaints::completeOrder.Raise();
    EXPECT_FALSE(box->isOrderComplete);

    box->OnPickUp();
    box->ToggleBoxState(false);
    // Cleared after the box was shut by hand, so the one sound found below comes from completing
    // the order.
    sounds.clear();
    FPS_Constaints::completeOrder.Raise();
    EXPECT_TRUE(box->isOrderComplete);
    EXPECT_FALSE(box->isOpen);
    EXPECT_EQ(sounds, (std::vector<SoundEffects>{SoundEffects::BoxCloseSound})) << "the close plays again";
    box->OnDropOff();
    // Nothing has been packed in this test, so the held yogurt is still on its shelf and Reserved
    // finds it a second time.
    FPS_Constaints::productItem.Raise(*Reserved(shelf, order.orderList[0]));
    EXPECT_FALSE(order.orderList[0].isParceled) << "put down: no longer packs";
}

// One purchase attempt: the cash in hand and whether it is enough for a lot priced at 50.
struct BuyCase
{
    const char* name;
    float cash;
    bool bought;
};

TEST_F(ParcelBoxTest, BuyingALotOfTenNeedsTheLotsPriceInCash)
{
    StartSpawner();
    StepSeconds(1.1);
    for (const BuyCase& c : {BuyCase{"short by a cent", 49.99f, false}, BuyCase{"exactly the price", 50.0f, true},
                             BuyCase{"more than enough", 80.0f, true}})
    {
        game->playerCash = c.cash;
        stats->otherCost = 5;
        // The two counts are set so that they do not fit together. A purchase gives 2 + 10 = 12 to
        // come, and the saved 13 is 12 plus the waiting box; adding ten to the old 7 would have
        // given 17. The refused case must leave the 7 alone.
        spawner->numberOfBoxesLeft = 2;
        data->playerData.boxAmount = 7;
        alerts.clear();
        spawner->BuyBoxes();
        if (c.bought)
        {
            EXPECT_TRUE(alerts.empty()) << c.name;
            EXPECT_NEAR(game->playerCash, c.cash - 50.0f, 1e-3f) << c.name;
            EXPECT_FLOAT_EQ(stats->otherCost, 55.0f) << c.name;
            EXPECT_EQ(spawner->numberOfBoxesLeft, 12) << c.name;
            EXPECT_EQ(data->playerData.boxAmount, 13) << c.name << ": saved at once, with the box waiting on the stack";
        }
        else
        {
            EXPECT_EQ(alerts, std::vector<std::string>{"Not Enough Money To Buy Boxes"}) << c.name;
            EXPECT_FLOAT_EQ(game->playerCash, c.cash) << c.name;
            EXPECT_FLOAT_EQ(stats->otherCost, 5.0f) << c.name;
            EXPECT_EQ(spawner->numberOfBoxesLeft, 2) << c.name;
            EXPECT_EQ(data->playerData.boxAmount, 7) << c.name;
        }
    }
    // The caption drops decimals that are not needed: 50 appears without a point and 12.5 with one
    // digit.
    EXPECT_EQ(NewBoxSpawner::PriceCaption(50.0f), "Buy Boxes for $50");
    EXPECT_EQ(NewBoxSpawner::PriceCaption(12.5f), "Buy Boxes for $12.5");
}

TEST_F(ParcelBoxTest, ARestartFindsTheBoxesUsedGoneAndTheWaitingOneOnTheStackAgain)
{
    StartSpawner();
    StepSeconds(1.1);  // one box grown on the stack: 2 to come, 3 in all
    EXPECT_EQ(spawner->StockCount(), 3);
    game->playerCash = 100;
    // From 2 to come the lot makes 12, and with the waiting box 13 are saved.
    spawner->BuyBoxes();
    EXPECT_EQ(data->playerData.boxAmount, 13) << "a purchase is written at once";
    for (int taken = 1; taken <= 2; ++taken)
    {
        FPS_Constaints::spawnNewBox.Raise();  // the waiting box is taken; the next grows
        EXPECT_EQ(data->playerData.boxAmount, 13 - taken) << "the box in hand is used";
        StepSeconds(1.1);
        EXPECT_EQ(data->playerData.boxAmount, 13 - taken) << "growing the next one changes nothing";
    }
    // Two boxes were taken and two more have grown, so 12 to come has fallen to 10, with one
    // waiting: 11 in stock.
    ASSERT_EQ(spawner->numberOfBoxesLeft, 10);
    // Any later write of the player file carries the count (here the cash's).
    game->SaveData();
    Restart();
    // Replaces spawner and stack with new objects, and the checks that follow read the count
    // through the new spawner.
    StartSpawner();
    // Until the first box has grown again it counts among those to come, so the figure is 11 here
    // and 10 a second later.
    EXPECT_EQ(spawner->numberOfBoxesLeft, 11) << "read back from the player file: 10 to come and the waiting one";
    StepSeconds(1.1);
    EXPECT_EQ(spawner->numberOfBoxesLeft, 10) << "which grows on the stack again";
    EXPECT_EQ(spawner->StockCount(), 11) << "restarting costs no box and gives none";
}

TEST_F(ParcelBoxTest, TakingABoxNeedsTheOrderStepAnActiveOrderAndTheStacksCurrentBox)
{
    Shelve(yogurt, 2);
    StartSpawner();
    StepSeconds(1.1);
    // Reuses the box's interaction component if it has one and adds it otherwise, so repeated
    // calls act on the same component.
    auto behaviourOf = [](NewOrderBox& b) {
        auto* use = b.GetComponent<NewBoxInteractionBehavior>();
        return use ? use : &b.gameObject().AddComponent<NewBoxInteractionBehavior>();
    };
    NewOrderBox& first = *TopBox();
    // Step 4 is still too early and step 5 gets past the tutorial check, where the missing order
    // becomes the next reason to refuse.
    SetTutorialStep(4);
    behaviourOf(first)->InteractionEvent();
    EXPECT_EQ(alerts.back(), "Complete Tutorial First");
    SetTutorialStep(5);
    behaviourOf(first)->InteractionEvent();
    EXPECT_EQ(alerts.back(), "No Active Order");
    // A refusal leaves no trace: no box is in play and no pickup was reported.
    EXPECT_FALSE(spawner->currentSpawned);
    EXPECT_TRUE(pickups.empty());

    orders->maximumItems = 2;
    OrderClass& order = AcceptedOrder();
    alerts.clear();
    first.OnPickUp();  // as the hand does on pickupObject
    behaviourOf(first)->InteractionEvent();
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(pickups, std::vector<InteractState>{InteractState::ParcelProduct});
    EXPECT_EQ(spawner->currentSpawned.Get(), &first.gameObject());
    EXPECT_EQ(first.boxDestination, order.destination.get());
    NewOrderBox* second = TopBox();
    // Taking the first box also asked for the next, with no spawnNewBox raised by the test.
    ASSERT_NE(second, &first) << "the next box grows on the stack";
    StepSeconds(1.1);
    // The tutorial step, the active order and the growth are all in place for the second box, so
    // the one reason left to refuse it is that the first is still in play.
    behaviourOf(*second)->InteractionEvent();
    EXPECT_EQ(alerts.back(), "Not the same Box") << "only the box in play can be taken";
}
