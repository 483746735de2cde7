/*
 * Checks what a use does to a carton, a shelving unit, a shelf level and a product already on a
 * shelf. Wire puts a behavior and an Interactable on one object, so a use runs through the
 * Interactable's event to the behavior's InteractionEvent; one test calls that method itself.
 * Results are read from the fixture's recorded alerts and pickups, from shelf slots and carton
 * quantities, and from small components that subscribe to the static FPS_Constaints events. The
 * managers start in SetUp, before a test creates its objects.
 */
#include <gtest/gtest.h>

#include "interaction/Interactable.h"
#include "interaction/ItemInteractBehavior.h"
#include "interaction/ProductInteractBehavior.h"
#include "interaction/ShelfInteractBehavior.h"
#include "interaction/ShelvingSystemInteractBehavior.h"
#include "store/StockFixture.h"

class StockBehaviorsTest : public StockFixture
{
protected:
    void SetUp() override { StartManagers(); }

    template <class B>
    B& Wire(SceneObject& obj)
    {
        auto& b = obj.AddComponent<B>();
        auto& use = obj.AddComponent<Interactable>();
        // The handler keeps its own copy of this Ref, and a Ref turns false once its target is
        // destroyed, so an event that comes later does nothing.
        Ref<B> ref(&b);
        use.onInteractEvent.AddWired([ref] {
            if (ref) ref->InteractionEvent();
        });
        return b;
    }
};

struct GateCase
{
    int step;  // -1: no tutorial manager
    bool picksUp;
    // How often one use must raise generateTutorialStep: 1 where the pickup itself advances the
    // tutorial, 0 where it is merely allowed or is refused.
    int tutorialRaises;
};

class CartonPickupGate : public StockBehaviorsTest, public ::testing::WithParamInterface<GateCase>
{
};

// Steps 1 and 7 pick up and advance; at steps 2 and 3 a carton put down can be taken up again.
TEST_P(CartonPickupGate, PicksUpAtStepsOneAndSevenAndAgainAtTwoAndThreeWhileTheTutorialRuns)
{
    const GateCase& c = GetParam();
    if (c.step >= 0) SetTutorialStep(c.step);
    ProductBox& box = NewCarton(yogurt);
    Wire<ProductInteractBehavior>(box.gameObject());
    Step();
    box.GetComponent<Interactable>()->OnInteract();
    EXPECT_EQ(hub.Count("generateTutorialStep"), c.tutorialRaises);
    if (c.picksUp)
    {
        EXPECT_EQ(pickups, std::vector<InteractState>{InteractState::PickedUp});
        EXPECT_TRUE(alerts.empty());
    }
    else
    {
        EXPECT_TRUE(pickups.empty());
        EXPECT_EQ(alerts, std::vector<std::string>{"Complete Tutorial First"});
    }
}

// Step 2 expects a pickup without a raise, step 4 neither of them but one alert, and -1 a free
// pickup with no tutorial at all.
INSTANTIATE_TEST_SUITE_P(Steps, CartonPickupGate,
                         ::testing::Values(GateCase{-1, true, 0}, GateCase{0, false, 0}, GateCase{1, true, 1},
                                           GateCase{2, true, 0}, GateCase{3, true, 0}, GateCase{4, false, 0},
                                           GateCase{7, true, 1}));

TEST_F(StockBehaviorsTest, AUnitCannotBeMovedWhileTheTutorialRunsAtAnyStep)
{
    ShelvingSystem& unit = NewUnit(rackKind);
    auto& b = Wire<ShelvingSystemInteractBehavior>(unit.gameObject());
    b.moveObject = Ref<SceneObject>(&unit.gameObject());
    struct Unbox : Component
    {
        std::vector<Interaction*> got;
        void On(Interaction& i) { got.push_back(&i); }
    };
    auto& rec = scene->CreateObject("Unbox").AddComponent<Unbox>();
    FPS_Constaints::unboxFurniture.Subscribe(&rec, &Unbox::On);
    Step();
    for (int step : {0, 4, 9})
    {
        SetTutorialStep(step);
        b.InteractionEvent();
        EXPECT_TRUE(rec.got.empty()) << "step " << step;
    }
    EXPECT_EQ(alerts, std::vector<std::string>(3, "Complete Tutorial First"));
    // The tutorial ends here by removing its object; the call that was refused three times must
    // now raise the event once, with the unit's own Interactable.
    tutorialOwner->gameObject().SetActive(false);
    scene->Destroy(tutorialOwner->gameObject());
    Step();
    b.InteractionEvent();
    EXPECT_EQ(rec.got, std::vector<Interaction*>{unit.GetComponent<Interactable>()});
    EXPECT_EQ(b.GetInteractObject(), &unit.gameObject());
}

TEST_F(StockBehaviorsTest, UsingAShelfLevelFillsItOnlyWithACartonInHand)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    SceneObject& levelObj = scene->CreateObject("LevelUse", &unit.gameObject());
    auto& shelf = Wire<ShelfInteractBehavior>(levelObj);
    shelf.shelfID = 1;
    shelf.parentObj = Ref<ShelvingSystem>(&unit);
    ProductBox& box = NewCarton(yogurt);
    Step();
    levelObj.GetComponent<Interactable>()->OnInteract();
    EXPECT_EQ(inventory->GetStockCount(), 0) << "nothing in hand: nothing happens";
    EXPECT_TRUE(alerts.empty());
    box.OnPickUp();
    // Each use moves one piece: a carton of four is down to 2 after two uses, and slot index 1,
    // the second one, is filled.
    levelObj.GetComponent<Interactable>()->OnInteract();
    levelObj.GetComponent<Interactable>()->OnInteract();
    EXPECT_EQ(box.quantity, 2);
    EXPECT_EQ(unit.itemShelves[1].shelfItems[1].isOccupied, true);
}

TEST_F(StockBehaviorsTest, UsingAShelvedProductOffersItToAParcelBox)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    box.OnPickUp();
    UseShelf(unit, 0);
    SceneObject& piece = *unit.itemShelves[0].shelfItems[0].itemObj;
    Wire<ItemInteractBehavior>(piece);
    struct Offer : Component
    {
        std::vector<ProductItem*> got;
        void On(ProductItem& p) { got.push_back(&p); }
    };
    auto& rec = scene->CreateObject("Offer").AddComponent<Offer>();
    FPS_Constaints::productItem.Subscribe(&rec, &Offer::On);
    Step();
    // The carton is still in hand with 3 of its 4 pieces; the use must announce the piece and
    // leave slot and quantity as they were.
    piece.GetComponent<Interactable>()->OnInteract();
    EXPECT_EQ(rec.got, std::vector<ProductItem*>{piece.GetComponent<ProductItem>()});
    EXPECT_EQ(box.quantity, 3) << "a carton in hand does not take it back";
    EXPECT_EQ(unit.itemShelves[0].shelfItems[0].itemObj.Get(), &piece);
}
