/*
 * Checks how a shelving unit takes products, gives them up, holds slots for parcels and saves
 * itself. A shelf use reaches the held carton, which offers its front product to the chosen level.
 * The first product claims the level and lays out its slot grid, and later ones must be of the
 * same kind and take the next free slot. Removing the last product releases the level, unless a
 * slot is still held for a parcel. Cartons are picked up before use and dropped afterwards, since
 * one that is held answers shelf uses.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "delivery/DestinationClass.h"
#include "platform/scene/MathUtil.h"

namespace
{
// Works out a slot's place apart from the code under test: columns run along x, floors along y and
// rows along z, each from the product's start position.
glm::vec3 SlotAt(const Product& p, int f, int r, int c)
{
    return p.startPosition + glm::vec3(p.columnOffset * c, p.floorOffset * f, p.rowOffset * r);
}
}

class ShelvingSystemTest : public StockFixture
{
protected:
    void SetUp() override { StartManagers(); }
};

TEST_F(ShelvingSystemTest, FirstProductClaimsTheLevelBuildsTheGridAndLandsInTheFirstSlot)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt, {2, 1, 0});
    box.OnPickUp();
    // Taken before the use, which removes this product from the front of the queue.
    SceneObject* first = box.items.front().Get();
    UseShelf(unit, 1);

    const ItemPlacementClass& level = unit.itemShelves[1];
    EXPECT_EQ(level.productObj, yogurt);
    EXPECT_EQ(level.productType, yogurt->productItem);
    // floors (2) outermost, rows (2), columns (3) innermost: 12 slots.
    ASSERT_EQ(level.shelfItems.size(), 12u);
    // Equals 6f + 3r + c through the loops, so floor 1, row 0, column 2 is slot 8.
    int n = 0;
    for (int f = 0; f < 2; ++f)
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c, ++n)
            {
                glm::vec3 want = SlotAt(*yogurt, f, r, c);
                EXPECT_NEAR(glm::distance(level.shelfItems[n].itemPosition, want), 0.0f, 1e-6f) << "slot " << n;
            }
    // The slot is booked at once, while the product itself still has to jump there.
    EXPECT_TRUE(level.shelfItems[0].isOccupied);
    EXPECT_EQ(level.shelfItems[0].itemObj.Get(), first);
    EXPECT_FALSE(level.shelfItems[1].isOccupied);
    // The product changes parent to the level, so its position is from now on measured from there.
    EXPECT_EQ(&first->transform.parent()->gameObject(), level.itemParent.Get());
    EXPECT_EQ(first->layer, kProductLayer);
    EXPECT_EQ(box.quantity, 3);
    EXPECT_EQ(inventory->GetStockCount(), 1);
    // The product remembers its unit and level. RemoveFromShelf takes no arguments and depends on
    // these two.
    ProductItem* item = first->GetComponent<ProductItem>();
    EXPECT_EQ(item->currentShelving.Get(), &unit);
    EXPECT_EQ(item->shelfIndex, 1);
    EXPECT_EQ(sounds.back(), SoundEffects::PutCartonSound);

    StepSeconds(0.6);  // the jump and turn take 0.5 s
    EXPECT_NEAR(glm::distance(first->transform.localPosition(), yogurt->startPosition), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(first->transform.localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(ShelvingSystemTest, EachUseTakesTheNextFreeSlotInListOrder)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    box.OnPickUp();
    for (int i = 0; i < 4; ++i) UseShelf(unit, 0);
    const auto& slots = unit.itemShelves[0].shelfItems;
    // Slots 0 to 3 are taken and 4 to 11 stay free, with no gaps.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(slots[i].isOccupied, i < 4) << "slot " << i;
    // The carton is now empty: the next use is refused by the carton itself.
    UseShelf(unit, 0);
    EXPECT_EQ(alerts.back(), "Box is Empty");
    EXPECT_EQ(inventory->GetStockCount(), 4);
}

// One way for a placement to fail. levelFullAfter is true in two cases: where the flag was set
// beforehand, and where the refusal itself sets it because the grid has no slot.
struct RefusalCase
{
    const char* name;
    int setup;  // 0 other product on level, 1 wrong placement, 2 level marked full, 3 zero grid
    const char* alert;
    bool levelFullAfter;
};

class PlacementRefusals : public ShelvingSystemTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Each case breaks one rule, uses level 0 once and then checks that the carton has kept its
// quantity, its front product and that product's parent.
TEST_P(PlacementRefusals, RefusesWithItsAlertAndLeavesTheCartonAlone)
{
    const RefusalCase& c = GetParam();
    ShelvingSystem& fridge = NewUnit(fridgeKind);
    ShelvingSystem& rack = NewUnit(rackKind);
    ShelvingSystem* unit = &fridge;
    ProductRef kind = yogurt;
    if (c.setup == 0)
    {
        ProductBox& other = NewCarton(yogurt);
        other.OnPickUp();
        UseShelf(fridge, 0);
        // Put down so that the carton made below is the only one to answer the use.
        other.OnDropOff();
        kind = soda;
        fridge.shelfPlacement = Placement::Shelf;  // so that only the kind rule can refuse
    }
    else if (c.setup == 1)
    {
        kind = soda;  // a shelf product on a fridge
    }
    else if (c.setup == 2)
    {
        // Set by hand on an empty level: the flag alone is enough for a refusal, no slots are
        // counted.
        fridge.itemShelves[0].isFull = true;
    }
    else
    {
        // With no rows the grid has 2 x 0 = 0 slots whatever the other sizes are, so a free one is
        // never found.
        kind = flat;  // rows = 0
        unit = &rack;
    }
    ProductBox& box = NewCarton(kind);
    box.OnPickUp();
    const int before = box.quantity;
    SceneObject* head = box.items.front().Get();
    // Clears what the setup may have raised, so exactly one alert is left to check.
    alerts.clear();
    UseShelf(*unit, 0);

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], c.alert);
    EXPECT_EQ(box.quantity, before);
    EXPECT_EQ(box.items.front().Get(), head);
    EXPECT_EQ(&head->transform.parent()->gameObject(), box.itemParent.Get());
    EXPECT_EQ(unit->itemShelves[0].isFull, c.levelFullAfter);
    if (c.setup == 1)
    {
        // The placement rule is tested before the claim. In the other order a wrong product would
        // lock the level.
        EXPECT_FALSE(unit->itemShelves[0].productObj) << "a refused placement leaves the level unclaimed";
    }
    if (c.setup == 3)
    {
        EXPECT_EQ(unit->itemShelves[0].productObj, flat) << "a zero grid still claims the level";
    }
}

// The last argument names each case after its text. GoogleTest accepts only letters, digits and
// underscores there, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Rules, PlacementRefusals,
                         ::testing::Values(RefusalCase{"OtherProduct", 0, "A Product type already populates the shelf", false},
                                           RefusalCase{"WrongPlacement", 1, "Invalid Placement", false},
                                           RefusalCase{"Full", 2, "Shelf is Full", true},
                                           RefusalCase{"ZeroGrid", 3, "No More Vacant Positions", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShelvingSystemTest, WrongPlacementLeavesTheLevelFreeForARightProduct)
{
    ShelvingSystem& fridge = NewUnit(fridgeKind);
    ProductBox& sodaBox = NewCarton(soda);
    sodaBox.OnPickUp();
    UseShelf(fridge, 2);
    // Without this both cartons would be held and answer the next shelf use.
    sodaBox.OnDropOff();
    ProductBox& yogurtBox = NewCarton(yogurt);
    yogurtBox.OnPickUp();
    UseShelf(fridge, 2);
    EXPECT_EQ(fridge.itemShelves[2].productObj, yogurt);
    EXPECT_EQ(yogurtBox.quantity, 3);
}

TEST_F(ShelvingSystemTest, FillingTheLastSlotMarksFullAndTheNextUseIsRefused)
{
    ShelvingSystem& rack = NewUnit(rackKind);
    ProductBox& box = NewCarton(soda);  // 3 pieces, grid 1 x 2 x 1 = 2 slots
    box.OnPickUp();
    UseShelf(rack, 1);
    EXPECT_FALSE(rack.itemShelves[1].isFull);
    // The second piece takes the last of the two slots, and the flag goes up in this same use and
    // not at the next refusal.
    UseShelf(rack, 1);
    EXPECT_TRUE(rack.itemShelves[1].isFull);
    alerts.clear();
    UseShelf(rack, 1);
    EXPECT_EQ(alerts, std::vector<std::string>{"Shelf is Full"});
    // Three pieces less the two placed; the refused one stays in the carton.
    EXPECT_EQ(box.quantity, 1);
}

TEST_F(ShelvingSystemTest, RemovingClearsFullAndTheLastOneReleasesTheLevelForAnotherKind)
{
    ShelvingSystem& rack = NewUnit(rackKind);
    // Set outright so the placement rule has no part in this test.
    rack.shelfPlacement = Placement::Shelf;
    ProductBox& box = NewCarton(soda);
    box.OnPickUp();
    UseShelf(rack, 0);
    UseShelf(rack, 0);
    box.OnDropOff();
    ItemPlacementClass& level = rack.itemShelves[0];
    ASSERT_TRUE(level.isFull);
    // Kept aside because removal clears the slot's own reference.
    SceneObject* a = level.shelfItems[0].itemObj.Get();
    SceneObject* b = level.shelfItems[1].itemObj.Get();

    // As packing does: free the slot, then move the product away.
    a->GetComponent<ProductItem>()->RemoveFromShelf();
    EXPECT_FALSE(level.isFull);
    EXPECT_FALSE(level.shelfItems[0].isOccupied);
    EXPECT_FALSE(level.shelfItems[0].itemObj);
    // Back from the product layer to the default one.
    EXPECT_EQ(a->layer, 0);
    EXPECT_EQ(level.productObj, soda) << "another product is still on the level";
    a->transform.SetParent(nullptr);

    b->GetComponent<ProductItem>()->RemoveFromShelf();
    EXPECT_FALSE(level.productObj);
    // The slots go together with the claim, since the next kind has to build a grid from its own
    // sizes.
    EXPECT_TRUE(level.shelfItems.empty());
    b->transform.SetParent(nullptr);

    // Released: another kind may claim it now.
    ProductBox& flatBox = NewCarton(MakeProduct(2, "Flat2", Placement::Shelf, 1, {0, 0, 0}, 1, 0.1f, 1, 0.1f, 1, 0.1f));
    // Puts the new product under its id in the catalogue, so a lookup of id 2 gives the kind this
    // carton holds.
    store->items[2] = flatBox.productObject;
    flatBox.OnPickUp();
    UseShelf(rack, 0);
    EXPECT_EQ(level.productObj, flatBox.productObject);
}

TEST_F(ShelvingSystemTest, APiecePackedForAParcelHoldsItsSlotAndLevelUntilTheParcelIsDelivered)
{
    ShelvingSystem& rack = NewUnit(rackKind);
    rack.shelfPlacement = Placement::Shelf;
    ProductBox& box = NewCarton(soda);
    box.OnPickUp();
    UseShelf(rack, 0);
    UseShelf(rack, 0);
    box.OnDropOff();
    ItemPlacementClass& level = rack.itemShelves[0];
    ASSERT_TRUE(level.isFull);
    SceneObject* a = level.shelfItems[0].itemObj.Get();
    SceneObject* b = level.shelfItems[1].itemObj.Get();
    // Two addresses, told apart by identity: a slot points to the very object it is held for.
    DestinationClass house, other;

    // As packing does: the slot is held for the parcel's address, the product moves away.
    rack.HoldForParcel(0, *a, house);
    a->transform.SetParent(nullptr);
    // A held slot is neither occupied nor free. Its product is gone, yet heldFor keeps others out.
    EXPECT_FALSE(level.shelfItems[0].isOccupied);
    EXPECT_FALSE(level.shelfItems[0].itemObj);
    EXPECT_EQ(level.shelfItems[0].heldFor, &house);
    EXPECT_EQ(a->layer, 0);
    // Only slot 1 is occupied, but slot 0 counts as taken too, so the level stays full.
    EXPECT_TRUE(level.isFull) << "a held slot takes no other product";
    EXPECT_EQ(rack.HeldCount(), 1);

    // The level's other product leaves too: the level stays claimed for the held one.
    b->GetComponent<ProductItem>()->RemoveFromShelf();
    b->transform.SetParent(nullptr);
    // In the test before, removing the last product released the level. Here the hold on slot 0
    // prevents that.
    EXPECT_EQ(level.productObj, soda);
    ASSERT_EQ(level.shelfItems.size(), 2u);
    rack.SaveData();
    ASSERT_EQ(store->savedShelves.size(), 1u);
    const ShelfComponents& saved = store->savedShelves[0].shelvingComponents[0];
    EXPECT_EQ(saved.shelfProductID, soda->id);
    ASSERT_EQ(saved.shelfItems.size(), 2u);
    EXPECT_TRUE(saved.shelfItems[0].isOccupied) << "saved as still on the shelf";
    // This one was truly emptied. Only the held slot is written as occupied although its product
    // has left.
    EXPECT_FALSE(saved.shelfItems[1].isOccupied);

    // Another kind cannot claim it; the same kind takes the free slot, not the held one.
    ProductBox& flatBox = NewCarton(MakeProduct(2, "Flat2", Placement::Shelf, 1, {0, 0, 0}, 1, 0.1f, 1, 0.1f, 1, 0.1f));
    store->items[2] = flatBox.productObject;
    flatBox.OnPickUp();
    alerts.clear();
    UseShelf(rack, 0);
    // Put down so the next use is answered by the soda carton alone.
    flatBox.OnDropOff();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "A Product type already populates the shelf");
    ProductBox& more = NewCarton(soda);
    more.OnPickUp();
    // Slot 0 comes first in the list and looks empty, so passing over it proves that the search
    // respects the hold.
    UseShelf(rack, 0);
    more.OnDropOff();
    EXPECT_EQ(level.shelfItems[0].heldFor, &house);
    EXPECT_TRUE(level.shelfItems[1].isOccupied);
    SceneObject* c = level.shelfItems[1].itemObj.Get();
    // Empties slot 1 once more. With only the hold left, the delivery below has to release the
    // level as well as the slot.
    c->GetComponent<ProductItem>()->RemoveFromShelf();
    c->transform.SetParent(nullptr);

    // Another address's delivery frees nothing; the parcel's own frees the slot and the level.
    EXPECT_FALSE(rack.ReleaseParcel(other));
    // The return value tells whether anything was freed, and a false must leave the claim
    // untouched.
    EXPECT_EQ(level.productObj, soda);
    EXPECT_TRUE(rack.ReleaseParcel(house));
    EXPECT_EQ(rack.HeldCount(), 0);
    EXPECT_FALSE(level.productObj);
    EXPECT_TRUE(level.shelfItems.empty());
    EXPECT_FALSE(level.isFull);
    rack.SaveData();
    // With the hold gone the level is saved without slots, so a restart does not bring the
    // delivered piece back.
    EXPECT_TRUE(store->savedShelves[0].shelvingComponents[0].shelfItems.empty()) << "not written back after delivery";
    EXPECT_FALSE(rack.ReleaseParcel(house)) << "a second delivery finds nothing held";

    ProductBox& flatAgain = NewCarton(flatBox.productObject);
    flatAgain.OnPickUp();
    UseShelf(rack, 0);
    EXPECT_EQ(level.productObj, flatBox.productObject) << "released: another kind may claim it";
}

TEST_F(ShelvingSystemTest, TheLastPieceOfACartonAdvancesTheTutorialOnlyAtStepTwo)
{
    // Each round gets its own unit and carton, and the raises are cleared so that only this
    // round's are counted.
    for (int step : {1, 2, 3})
    {
        SetTutorialStep(step);
        hub.raises.clear();
        ShelvingSystem& rack = NewUnit(rackKind);
        // Two pieces for a grid of 1 x 4 x 1 = 4 slots: the carton runs out while the level still
        // has room, so the step can only come from the empty carton.
        ProductBox& box = NewCarton(MakeProduct(1, "Duo", Placement::Shelf, 2, {0, 0, 0}, 1, 0.1f, 4, 0.1f, 1, 0.1f));
        box.OnPickUp();
        UseShelf(rack, 0);
        EXPECT_EQ(hub.Count("generateTutorialStep"), 0) << "the carton still holds a piece (step " << step << ")";
        UseShelf(rack, 0);
        EXPECT_EQ(hub.Count("generateTutorialStep"), step == 2 ? 1 : 0) << "step " << step;
        // Ends this carton's listening, or it would answer the next round's uses with an empty-box
        // alert.
        box.OnDropOff();
    }
}

TEST_F(ShelvingSystemTest, SaveRecordsGridPositionsModelRotationAndPosition)
{
    ShelvingSystem& unit = NewUnit(fridgeKind, {3, 0, -2});
    unit.transform().SetRotation(EulerMath::Yaw(30));  // the unit's own turn is not what is saved
    // 90 on the model against 30 on the unit, so the saved rotation shows which of the two was
    // read.
    unit.moveFurniture->modelTransform->transform.SetLocalRotation(EulerMath::Yaw(90));
    ProductBox& box = NewCarton(yogurt);
    box.OnPickUp();
    UseShelf(unit, 1);
    UseShelf(unit, 1);
    // Saved with no time passed since the uses, so both products are still at the start of their
    // jumps.
    unit.SaveData();

    ASSERT_EQ(store->savedShelves.size(), 1u);
    const ShelfData& r = store->savedShelves[0];
    EXPECT_EQ(r.shelvingSystemName, "TestFridge unit");
    EXPECT_EQ(r.shelvingSystemID, 0);
    EXPECT_EQ(r.instanceID, static_cast<float>(unit.gameObject().GetInstanceID()));
    EXPECT_NEAR(glm::distance(r.shelvingSystemPosition, glm::vec3(3, 0, -2)), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(r.shelvingSystemRotation, EulerMath::Yaw(90))), 1.0f, 1e-5f);
    ASSERT_EQ(r.shelvingComponents.size(), 3u);
    // -1 marks a level nobody has claimed. The yogurt's own id is 0, so 0 could not serve for
    // that.
    EXPECT_EQ(r.shelvingComponents[0].shelfProductID, -1);
    EXPECT_TRUE(r.shelvingComponents[0].shelfItems.empty());
    const ShelfComponents& l1 = r.shelvingComponents[1];
    EXPECT_EQ(l1.shelfIndex, 1);
    EXPECT_EQ(l1.shelfProductID, 0);
    ASSERT_EQ(l1.shelfItems.size(), 12u);
    EXPECT_TRUE(l1.shelfItems[0].isOccupied);
    EXPECT_TRUE(l1.shelfItems[1].isOccupied);
    EXPECT_FALSE(l1.shelfItems[2].isOccupied);
    // Slot records hold the grid position, not where the product is mid-jump.
    EXPECT_NEAR(glm::distance(l1.shelfItems[1].itemTransform.itemPosition, SlotAt(*yogurt, 0, 0, 1)), 0.0f, 1e-6f);

    // Saving again replaces the record; a moving unit does not save at a pause.
    unit.SaveData();
    EXPECT_EQ(store->savedShelves.size(), 1u);
    // Set directly instead of through StartMove, which would write a record itself and blur what
    // the pause does.
    unit.moveFurniture->isMoving = true;
    store->savedShelves.clear();
    scene->Pause(true);
    EXPECT_TRUE(store->savedShelves.empty());
}
