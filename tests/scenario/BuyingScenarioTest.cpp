// Buying in the whole authored world, as a person plays it: the menu opened
// from the heads-up cart button, a cart paid, the cartons delivered at the
// delivery points and shelved; a crate opened into a unit that is turned,
// refused where it overlaps another unit and put down; a unit with products
// moved; a tier of expansion bought; and everything found again after a restart.
#include <cmath>

#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/render/IndoorLight.h"
#include "shop/DeliveryManager.h"
#include "shop/ItemPanel.h"
#include "shop/StoreUI.h"
#include "store/ExpansionManager.h"
#include "store/FurnitureBox.h"
#include "store/FurnitureCollider.h"
#include "store/InventoryManager.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"

namespace
{
const std::string kMenu = "UI/StorePanel";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";

// Collects the texts of alerts raised while it lives, in the order they come. The callback holds
// this object's address, so the object must stay where it was built, and the destructor takes the
// subscription back before that address goes stale.
struct Alerts
{
    // Newest last. A test that wants the answer to one particular press clears the list just
    // before it and then reads back().
    std::vector<std::string> texts;
    Alerts() { FPS_Constaints::newAlert.Subscribe(this, [this](std::string s) { texts.push_back(std::move(s)); }); }
    ~Alerts() { FPS_Constaints::newAlert.UnsubscribeAll(this); }
};

class BuyingScenario : public WorldFixture
{
protected:
    // The save has to be on disk before Start builds the scene that reads it. The amount is
    // spliced in as text: 300.0f becomes "playerMoney":300.000000 followed by the closing brace.
    void StartWithCash(float cash)
    {
        WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":)" + std::to_string(cash) + "}");
        Start(1.5);
    }
    /// Presses an on-screen element as a tap does; false when it cannot be pressed.
    bool PressContext(UIButtons b)
    {
        // The enum value is the index into the manager's button list, so the order of UIButtons
        // and of that list must agree. An empty entry gives null, and the && below then skips the
        // click and returns false.
        Button* button = UIManager::instance->buttons[static_cast<size_t>(b)].Get();
        std::string why;
        bool ok = button && scene->Service<UIEventSystem>().ClickElement(button->gameObject(), &why);
        // Time runs on whether or not the press worked, so the scene has moved on when the caller
        // looks. True means that the button took the click, not that the game granted what it asks
        // for.
        RunSeconds(0.05);
        return ok;
    }
    float Cash() { return GameManager::instance->playerCash; }
    // Lists the direct children in their order under the parent. The pointers are plain ones: they
    // end with their objects, and at the latest with the scene, so callers fetch the list anew
    // after time has passed.
    std::vector<SceneObject*> Delivered(const std::string& parent)
    {
        std::vector<SceneObject*> out;
        for (Transform* t : Find(parent).transform.children()) out.push_back(&t->gameObject());
        return out;
    }
    /// Stands the player a little to the -x side of `at` and takes what lies there into the hand.
    void PickUpAt(SceneObject& obj)
    {
        glm::vec3 at = obj.transform.position();
        // Standing 1.3 m to the side and aiming 0.15 above the object's origin brings it into
        // focus. The path check makes sure nothing else is in the way before the use key is
        // pressed.
        Place({at.x - 1.3f, 0.2f, at.z});
        LookAt(at + glm::vec3(0, 0.15f, 0));
        // A failed ASSERT leaves just this helper, not the test that called it. That is why the
        // callers check Hand().isPickedUp themselves before they go on.
        ASSERT_EQ(Focused(), obj.Path());
        ASSERT_TRUE(PressUse());
        RunSeconds(0.6);
    }
    // Looked up on each call because a restart replaces the scene and its components. It needs a
    // started scene, as the search result is dereferenced at once.
    InteractionStateMachine& Hand() { return *scene->FindObjectOfType<InteractionStateMachine>(); }
    // Finds the unit now being placed by its isMoving flag and returns the first such one, or null
    // when no unit is in the air.
    MoveFurniture* Placing()
    {
        for (MoveFurniture* m : scene->FindObjectsOfType<MoveFurniture>())
            if (m->isMoving) return m;
        return nullptr;
    }
    // Counts occupied slots over all levels of the unit, going by the slot's flag rather than by
    // the product object in it.
    int StockOn(ShelvingSystem& unit)
    {
        int n = 0;
        for (const ItemPlacementClass& l : unit.itemShelves)
            for (const ShelfClass& s : l.shelfItems) n += s.isOccupied ? 1 : 0;
        return n;
    }

    // As a member of the derived class it subscribes before the test body starts a scene, and it
    // stays subscribed across the restarts within a test.
    Alerts alerts;
};

// Each part checks itself against what the part before left: the cash against the cart, the
// cartons against the payment, the shelf against a carton, and the restart against the cartons
// lying in the shop.
TEST_F(BuyingScenario, ACartPaidFromTheCartButtonIsDeliveredAtThePointsAndShelved)
{
    StartWithCash(300.0f);
    ASSERT_TRUE(Click("UI/ShopButton"));
    EXPECT_TRUE(Find(kMenu).activeInHierarchy()) << "the heads-up cart button opens the shop computer's menu";
    ASSERT_TRUE(Click(kMenu + "/Tabs/Stock"));
    RunSeconds(0.6);
    const std::string tiles = kMenu + "/Stock/Catalogue/Tiles/";
    // The second click on the same tile raises the count of its line instead of adding a line.
    // Three clicks therefore give two lines, yogurt x2 and water x1, and later three cartons.
    ASSERT_TRUE(Click(tiles + "Blueberry Yogurt"));
    ASSERT_TRUE(Click(tiles + "Blueberry Yogurt"));
    ASSERT_TRUE(Click(tiles + "Water Bottle"));
    ItemPanel& panel = *Find(kMenu + "/Stock").GetComponent<ItemPanel>();
    // Entries 0 and 1 of the store's item list must be the two products clicked above, because the
    // expected price is worked out from them.
    const ProductRef yogurt = StoreManager::instance->items[0], water = StoreManager::instance->items[1];
    // minPrice is per piece and quantity is pieces per carton. With a piece at 1.50 and 4 in a
    // carton, one carton costs 6.00 and the line of two 12.00.
    const float price = 2 * yogurt->minPrice * yogurt->quantity + water->minPrice * water->quantity;
    ASSERT_EQ(panel.cartList.size(), 2u);
    EXPECT_EQ(Find(kMenu + "/Stock/Cart/Lines/Blueberry Yogurt/Count").GetComponent<Text>()->text, "x2");
    EXPECT_EQ(Find(kMenu + "/Stock/Cart/Total").GetComponent<Text>()->text, "$ " + fmt::format("{:.2f}", price));
    // Remembered so that the check after the payment looks at the difference and does not depend
    // on what the day's figure held before.
    const float supplies = DayStatsManager::instance->suppliesCost;

    ASSERT_TRUE(Click(kMenu + "/Stock/Cart/Buy"));
    EXPECT_NEAR(Cash(), 300.0f - price, 1e-3f);
    EXPECT_NEAR(DayStatsManager::instance->suppliesCost - supplies, price, 1e-3f);
    EXPECT_TRUE(panel.cartList.empty());
    ASSERT_TRUE(Click(kMenu + "/Close"));

    // One carton every quarter second, from the payment on: the line of two
    // at the first point, the next line at the second.
    const std::string boxes = "Shop/Stock/Boxes";
    // The starter carton lies under the same parent, so the new cartons are counted from here on
    // rather than from zero.
    const size_t before = Delivered(boxes).size();
    // Leaving aside the time the clicks take, the three looks fall at 0.15, 0.40 and 0.65 s. With
    // cartons due at 0, 0.25 and 0.50 s, each look comes about 0.15 s after a carton, well away
    // from the moment the count changes.
    RunSeconds(0.15);
    EXPECT_EQ(Delivered(boxes).size(), before + 1);
    RunSeconds(0.25);
    EXPECT_EQ(Delivered(boxes).size(), before + 2);
    RunSeconds(0.25);
    ASSERT_EQ(Delivered(boxes).size(), before + 3);
    // The cartons need time to fall and come to rest before their positions mean anything.
    RunSeconds(1.0);
    std::vector<SceneObject*> all = Delivered(boxes);
    const glm::vec3 p0 = Find("Shop/DeliveryPoints/0").transform.position();
    const glm::vec3 p1 = Find("Shop/DeliveryPoints/1").transform.position();
    // Distance on the floor plan, leaving height out: a carton stacked on another is still at its
    // delivery point.
    auto flat = [](glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); };
    // New cartons are appended behind the older children, so index `before` is the first one
    // delivered, and the next two follow in the order of the cart.
    SceneObject* first = all[before];
    SceneObject* second = all[before + 1];
    SceneObject* third = all[before + 2];
    EXPECT_EQ(first->name, "BlueberryYogurtBox");
    EXPECT_LT(flat(first->transform.position(), p0), 0.3f);
    EXPECT_LT(flat(second->transform.position(), p0), 0.4f);
    EXPECT_GT(second->transform.position().y, first->transform.position().y + 0.1f) << "the second carton lands on the first, not inside it";
    EXPECT_EQ(third->name, "WaterBottleBox");
    EXPECT_LT(flat(third->transform.position(), p1), 0.3f);

    // The upper yogurt carton is carried to the fridge and a product shelved from it.
    ShelvingSystem& unit = *Find(kUnit).GetComponent<ShelvingSystem>();
    // The ledger is compared by difference, while the fridge is expected to hold exactly the two
    // pieces shelved here, which means it starts empty.
    const int stock = InventoryManager::instance->GetStockCount();
    // The upper carton is taken because the first one lies beneath it.
    PickUpAt(*second);
    ASSERT_TRUE(Hand().isPickedUp);
    glm::vec3 u = Find(kUnit).transform.position();
    Place({u.x, 0.2f, u.z - 1.4f});
    LookAt(Find(kUnit + "/Model/Level1").transform.position() + glm::vec3(0, 0.15f, 0));
    // Focus on the level, not on the unit's body, is what makes the use key shelve a product. The
    // body as the target would take up the whole unit instead.
    ASSERT_EQ(Focused(), kUnit + "/Model/Level1");
    ASSERT_TRUE(PressUse());
    // One press shelves one product, so two presses account for the 2 expected below.
    ASSERT_TRUE(PressUse());
    RunSeconds(0.6);
    EXPECT_EQ(StockOn(unit), 2);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), stock + 2);

    // The delivered cartons are ordinary cartons: they save themselves and come back.
    Hand().DropThrow(false);
    RunSeconds(1.0);
    // Counted after the carton has left the hand and settled, so this is the number the restart
    // has to bring back, the starter carton included.
    const size_t cartons = scene->FindObjectsOfType<ProductBox>().size();
    // The pause stands for the player leaving and gives the game its chance to save, so it must
    // come before the scene is destroyed. After the reset, `unit`, `panel` and the carton pointers
    // refer to objects that no longer exist.
    scene->Pause(true);
    scene.reset();
    Start(1.5);
    EXPECT_EQ(scene->FindObjectsOfType<ProductBox>().size(), cartons);
    // The scene's own Find gives a pointer that can be compared with null, where the fixture's
    // Find hands out a reference.
    EXPECT_NE(scene->Find("Shop/Stock/Boxes/WaterBottleBox"), nullptr);
}

// Two units are needed for the overlap: the rack from the crate is put down first and then serves
// as the obstacle for the starter fridge. Both positions are kept as plain vectors so that they
// outlive the restart and can be compared with the loaded scene.
TEST_F(BuyingScenario, ACrateOpensIntoAUnitThatIsTurnedRefusedOnAnotherAndPutDownAndBothComeBack)
{
    StartWithCash(1000.0f);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click(kMenu + "/Tabs/Furniture"));
    RunSeconds(0.6);
    ASSERT_TRUE(Click(kMenu + "/Furniture/Catalogue/Tiles/Single Rack"));
    const float otherBefore = DayStatsManager::instance->otherCost;
    // A crate costs its minPrice as it stands, with no quantity to multiply by as a product carton
    // has.
    const float crate = StoreManager::instance->furnitureCrates[0]->minPrice;
    ASSERT_TRUE(Click(kMenu + "/Furniture/Cart/Buy"));
    EXPECT_NEAR(Cash(), 1000.0f - crate, 1e-3f);
    EXPECT_NEAR(DayStatsManager::instance->otherCost - otherBefore, crate, 1e-3f) << "furniture is an other cost";
    ASSERT_TRUE(Click(kMenu + "/Close"));
    RunSeconds(1.0);
    std::vector<SceneObject*> crates = Delivered("Shop/Stock/Crates");
    ASSERT_EQ(crates.size(), 1u);
    // A Ref turns false once its object is destroyed. The raw pointer in `crates` could not be
    // asked that after the crate has gone.
    Ref<SceneObject> crateRef(crates[0]);

    PickUpAt(*crates[0]);
    ASSERT_TRUE(Hand().isPickedUp);
    ASSERT_TRUE(PressContext(UIButtons::OpenBox));
    MoveFurniture* rack = Placing();
    ASSERT_NE(rack, nullptr) << "the crate opened into a unit being placed";
    Ref<MoveFurniture> rackRef(rack);
    EXPECT_EQ(Hand().currentStateDebug, InteractState::FurnitureMove);
    // A little over the second that the opened crate is given before it disappears.
    RunSeconds(1.1);
    EXPECT_FALSE(crateRef) << "the crate is gone a second after opening";

    // Turned twice, then put down in a free spot in the middle of the floor.
    ASSERT_TRUE(PressContext(UIButtons::clockwiseTurn));
    // Each turn gets time to finish before the next press. The test does not assume an angle per
    // press; it reads the final one after placing.
    RunSeconds(0.6);
    ASSERT_TRUE(PressContext(UIButtons::clockwiseTurn));
    RunSeconds(0.6);
    Place({-1.0f, 0.2f, -2.5f});
    // The unit being placed follows the player's view, so looking at a floor point 2.1 m ahead
    // moves the rack there. The short run that follows lets the unit and its overlap check catch
    // up.
    LookAt(glm::vec3(-1.0f, 0.15f, -0.4f));
    RunSeconds(0.3);
    ASSERT_FALSE(rack->furnitureCollider->isColliding) << "the middle of the floor is free";
    // A longer wait shows that the free state holds, and is not just a reading taken before the
    // unit has settled.
    RunSeconds(3.0);
    ASSERT_FALSE(rack->furnitureCollider->isColliding) << "and stays free while the player stands still";
    // Read before the placing press, so the comparison after the restart also shows that putting
    // the unit down did not shift it.
    const glm::vec3 rackAt = rack->transform().position();
    ASSERT_TRUE(PressContext(UIButtons::placeFurniture));
    EXPECT_FALSE(rack->isMoving);
    EXPECT_EQ(Hand().currentStateDebug, InteractState::UnEquipped);
    const float turned = rack->modelTransform->transform.localEulerAngles().y;

    // The starter fridge, picked up again, cannot be put down into the rack.
    ShelvingSystem& fridge = *Find(kUnit).GetComponent<ShelvingSystem>();
    glm::vec3 f = Find(kUnit).transform.position();
    Place({f.x, 0.2f, f.z - 1.6f});
    // Aiming a metre up at the model, not at a level, focuses the unit's body, and the use key
    // then takes up the unit.
    LookAt(Find(kUnit + "/Model").transform.position() + glm::vec3(0, 1.0f, 0));
    ASSERT_EQ(Focused(), kUnit + "/Model");
    ASSERT_TRUE(PressUse());
    MoveFurniture* moving = Placing();
    // The unit in the air must be the fridge's own mover. Had the rack still been moving, Placing
    // could have returned that one.
    ASSERT_EQ(moving, fridge.moveFurniture.Get());
    Place({-1.0f, 0.2f, -2.5f});
    LookAt(rackAt);
    RunSeconds(0.3);
    EXPECT_TRUE(moving->furnitureCollider->isColliding) << "the fridge stands in the rack";
    // Emptied so that the last alert can only come from the press that follows.
    alerts.texts.clear();
    // The press itself succeeds, since the button is there and takes the click. The refusal shows
    // in the alert and in isMoving staying true.
    ASSERT_TRUE(PressContext(UIButtons::placeFurniture));
    ASSERT_FALSE(alerts.texts.empty());
    EXPECT_EQ(alerts.texts.back(), "Object is Colliding with another Object");
    EXPECT_TRUE(moving->isMoving) << "still being placed";
    // Further along it is free again and goes down.
    LookAt(glm::vec3(2.2f, 0.15f, -0.6f));
    RunSeconds(0.3);
    EXPECT_FALSE(moving->furnitureCollider->isColliding);
    ASSERT_TRUE(PressContext(UIButtons::placeFurniture));
    EXPECT_FALSE(moving->isMoving);
    const glm::vec3 fridgeAt = fridge.transform().position();

    scene->Pause(true);
    scene.reset();
    Start(1.5);
    std::vector<ShelvingSystem*> units = scene->FindObjectsOfType<ShelvingSystem>();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(scene->FindObjectsOfType<FurnitureBox>().size(), 0u) << "the opened crate does not come back";
    // Both flags start false, so a unit that is missing after the restart fails the test just as a
    // displaced one does.
    bool rackBack = false, fridgeBack = false;
    for (ShelvingSystem* s : units)
    {
        const glm::vec3 at = s->transform().position();
        // The two units are told apart by the name in their shelf object, so the order in which
        // the scene lists them does not matter.
        if (s->shelfObject->objectName == "SingleRack")
        {
            rackBack = glm::distance(at, rackAt) < 1e-2f;
            EXPECT_NEAR(s->moveFurniture->modelTransform->transform.localEulerAngles().y, turned, 0.5f);
        }
        if (s->shelfObject->objectName == "SingleFridge") fridgeBack = glm::distance(at, fridgeAt) < 1e-2f;
    }
    EXPECT_TRUE(rackBack);
    EXPECT_TRUE(fridgeBack);
}

// One unit goes through both cases: first a finished move, whose end point becomes the new
// standing place, then a move cut short, after which the unit has to be found at that standing
// place and not where it was being carried.
TEST_F(BuyingScenario, AUnitMovedWithProductsKeepsThemAndAUnitLeftMidMoveComesBackWhereItStood)
{
    StartWithCash(100.0f);
    // The starter carton's products onto the starter fridge.
    const std::string carton = "Shop/Stock/Boxes/BlueberryYogurtBox";
    PickUpAt(Find(carton));
    ASSERT_TRUE(Hand().isPickedUp);
    glm::vec3 u = Find(kUnit).transform.position();
    Place({u.x, 0.2f, u.z - 1.4f});
    LookAt(Find(kUnit + "/Model/Level1").transform.position() + glm::vec3(0, 0.15f, 0));
    // Four presses put four products on the level, the number that is expected again after the
    // move and after the restart.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(PressUse());
    RunSeconds(0.6);
    Hand().DropThrow(false);
    RunSeconds(0.5);
    ShelvingSystem& fridge = *Find(kUnit).GetComponent<ShelvingSystem>();
    ASSERT_EQ(StockOn(fridge), 4);
    const int counted = InventoryManager::instance->GetStockCount();
    // Pieces and their old positions are filled in step, so index i means the same product in both
    // lists.
    std::vector<Ref<SceneObject>> pieces;
    std::vector<glm::vec3> before;
    // Entry 1 of the shelves is the level aimed at above. The size check below confirms that all
    // four products stand there.
    for (const ShelfClass& slot : fridge.itemShelves[1].shelfItems)
        if (slot.isOccupied)
        {
            pieces.emplace_back(slot.itemObj.Get());
            before.push_back(slot.itemObj->transform.position());
        }
    ASSERT_EQ(pieces.size(), 4u);

    // Taken up and put down 3 m to the right, in the middle row.
    Place({u.x, 0.2f, u.z - 1.8f});
    LookAt(Find(kUnit + "/Model").transform.position() + glm::vec3(0, 1.0f, 0));
    ASSERT_EQ(Focused(), kUnit + "/Model");
    ASSERT_TRUE(PressUse());
    ASSERT_TRUE(fridge.moveFurniture->isMoving);
    Place({0.5f, 0.2f, -1.0f});
    LookAt(glm::vec3(0.5f, 0.15f, 1.6f));
    RunSeconds(0.3);
    ASSERT_FALSE(fridge.moveFurniture->furnitureCollider->isColliding);
    ASSERT_TRUE(PressContext(UIButtons::placeFurniture));
    ASSERT_FALSE(fridge.moveFurniture->isMoving);
    // How far the unit went from its first place `u`. The unit is not turned on the way, so each
    // piece must have gone by this same vector: a piece at x 1.0 on a unit moved by 3.0 belongs at
    // x 4.0.
    const glm::vec3 moved = fridge.transform().position() - u;
    // Rules out that the piece checks pass on a unit that has hardly moved.
    EXPECT_GT(glm::length(moved), 2.0f);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        ASSERT_TRUE(pieces[i]);
        EXPECT_LT(glm::distance(pieces[i]->transform.position(), before[i] + moved), 1e-3f) << "piece " << i << " moved with the unit";
    }
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), counted) << "still counted";
    // The last place where the unit was properly put down, and so the one the interrupted move has
    // to fall back to.
    const glm::vec3 placedAt = fridge.transform().position();

    // Taken up once more and carried off, then the game pauses and ends mid-move.
    Place({placedAt.x, 0.2f, placedAt.z - 1.6f});
    LookAt(Find(kUnit + "/Model").transform.position() + glm::vec3(0, 1.0f, 0));
    ASSERT_TRUE(PressUse());
    ASSERT_TRUE(fridge.moveFurniture->isMoving);
    // Swings the view aside so that the unit is really carried away from `placedAt`. Without this,
    // the position check after the restart would prove nothing.
    LookAt(glm::vec3(placedAt.x + 1.5f, 0.15f, placedAt.z - 0.5f));
    RunSeconds(0.3);
    // The pause comes while isMoving is still true, so the save is written with the unit in the
    // air.
    scene->Pause(true);
    scene.reset();
    Start(1.5);
    std::vector<ShelvingSystem*> units = scene->FindObjectsOfType<ShelvingSystem>();
    // Exactly one unit: the interrupted move neither lost the fridge nor left a second one.
    ASSERT_EQ(units.size(), 1u);
    EXPECT_LT(glm::distance(units[0]->transform().position(), placedAt), 1e-2f) << "back where it last stood";
    EXPECT_EQ(StockOn(*units[0]), 4);
    EXPECT_EQ(InventoryManager::instance->GetStockCount(), counted);
    EXPECT_EQ(units[0]->gameObject().Path(), kUnit);
}

// Buys the first tier and follows its one number, the wall's expansion rate, through each part of
// the room that has to keep up. Then a refused second tier and a restart must leave that result
// unchanged.
TEST_F(BuyingScenario, AnExpansionTierMovesItsWallTheFloorFollowsAndARestartKeepsIt)
{
    StartWithCash(1000.0f);
    ExpansionManager& x = *Find("Managers/ExpansionManager").GetComponent<ExpansionManager>();
    const float wallStart = Find("Shop/WallA").transform.localPosition().x;
    const float price = x.expansions[0].expansionPrice;
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click(kMenu + "/Tabs/Upgrades"));
    EXPECT_EQ(Find(kMenu + "/Upgrades/Tier").GetComponent<Text>()->text, x.expansions[0].expansionName + "\nExpansion");
    ASSERT_TRUE(Click(kMenu + "/Upgrades/Buy"));
    EXPECT_NEAR(Cash(), 1000.0f - price, 1e-3f);
    // Waits as long as the wall takes to slide, by the manager's own setting, plus a margin.
    // Changing that setting does not break the test.
    RunSeconds(x.wallSmoothing + 0.2);
    const float rate = x.walls[0].expansionRate;
    EXPECT_NEAR(Find("Shop/WallA").transform.localPosition().x, wallStart + rate, 1e-4f);
    // The floor and the ceiling reach the moved wall; the back wall spans the wider room.
    auto right = [&](const std::string& p) {
        // The right edge of a part is its centre plus half its width. A floor 12 wide centred at 0
        // ends at 6; stretched by 2 it is 14 wide, centred at 1, and ends at 8. The edge moves by
        // the full rate only if scale and position both change.
        const Transform& t = Find(p).transform;
        return t.localPosition().x + t.localScale().x / 2;
    };
    // The plain numbers here and below are the right edges before the expansion, so each part must
    // have gained exactly `rate`.
    EXPECT_NEAR(right("Shop/Floor"), 6.0f + rate, 1e-3f);
    EXPECT_NEAR(right("Shop/Ceiling"), 6.2f + rate, 1e-3f);
    EXPECT_NEAR(right("Shop/WallB"), 6.2f + rate, 1e-3f);
    EXPECT_NEAR(right("Shop/WallFrontRight"), 6.1f + rate, 1e-3f);
    EXPECT_NEAR(right("Shop/SkirtingBack"), 6.0f + rate, 1e-3f);
    // The cladding moves without being stretched, so its position is compared directly instead of
    // its edge.
    EXPECT_NEAR(Find("Shop/CladdingRight").transform.localPosition().x, 6.205f + rate, 1e-3f) << "the outside of the moved wall";
    EXPECT_NEAR(Find("Shop/Room").GetComponent<IndoorLight>()->Max().x, 6.0f + rate, 1e-3f) << "the room's light covers the new floor";

    // The next tier costs more than is left.
    Find("Managers/GameManager").GetComponent<GameManager>()->playerCash = x.expansions[1].expansionPrice - 1.0f;
    alerts.texts.clear();
    ASSERT_TRUE(Click(kMenu + "/Upgrades/Buy"));
    ASSERT_FALSE(alerts.texts.empty());
    EXPECT_EQ(alerts.texts.back(), "You do not have enough CASH to expand.");
    EXPECT_EQ(x.wallBIndex, 0);

    scene->Pause(true);
    // From here `x` refers to a destroyed manager, which is why the last check looks it up again.
    // `wallStart` and `rate` are copies and stay usable.
    scene.reset();
    Start(2.0);
    EXPECT_NEAR(Find("Shop/WallA").transform.localPosition().x, wallStart + rate, 1e-4f) << "a restart keeps the wall";
    EXPECT_NEAR(right("Shop/Floor"), 6.0f + rate, 1e-3f);
    EXPECT_EQ(Find("Managers/ExpansionManager").GetComponent<ExpansionManager>()->wallAIndex, 1);
}

// Runs the menu at two saved tutorial steps in turn. At step 5 the Stock tab is answered with the
// Orders page, and at step 6 it opens with a single product, whose purchase moves the tutorial on
// to step 7.
TEST_F(BuyingScenario, TheTutorialsOrderStepOpensOnlyOrdersAndItsBuyingStepSellsTheFirstProduct)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":false,"savedTutorialStep":5,"playerMoney":50})");
    Start(1.5);
    ASSERT_TRUE(Click("UI/ShopButton"));
    alerts.texts.clear();
    ASSERT_TRUE(Click(kMenu + "/Tabs/Stock"));
    // Compares the whole list, so a second alert from the same click would fail the test too.
    EXPECT_EQ(alerts.texts, std::vector<std::string>{"Place a New Order to Progress"});
    EXPECT_TRUE(Find(kMenu + "/Orders").activeSelf());
    EXPECT_FALSE(Find(kMenu + "/Stock").activeSelf());
    ASSERT_TRUE(Click(kMenu + "/Close"));

    scene->Pause(true);
    scene.reset();
    // Written after the old scene has been paused and destroyed. Written earlier, it could be
    // overwritten by what the game saves on the pause.
    WriteSave("PlayerData.json", R"({"tutorialDone":false,"savedTutorialStep":6,"playerMoney":50})");
    Start(1.5);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click(kMenu + "/Tabs/Stock"));
    RunSeconds(0.2);
    ItemPanel& panel = *Find(kMenu + "/Stock").GetComponent<ItemPanel>();
    ASSERT_EQ(panel.Tiles().size(), 1u) << "only the first product";
    ASSERT_TRUE(Click(kMenu + "/Stock/Catalogue/Tiles/Blueberry Yogurt"));
    EXPECT_TRUE(Find(kMenu + "/Stock/Cart/Hand").activeSelf()) << "the hand points at the buy button";
    ASSERT_TRUE(Click(kMenu + "/Stock/Cart/Buy"));
    EXPECT_EQ(TutorialManager::instance->currentTutorialStep, 7);
    EXPECT_FALSE(Find(kMenu + "/Stock/Cart/Hand").activeSelf());
    ASSERT_TRUE(Click(kMenu + "/Close"));
    RunSeconds(0.5);
    SceneObject* delivered = scene->Find("Shop/Stock/Boxes/BlueberryYogurtBox");
    ASSERT_NE(delivered, nullptr) << "the bought carton is there to pick up";
}
}
