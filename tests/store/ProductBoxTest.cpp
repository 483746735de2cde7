/*
 * Checks the product carton from enabling to saving: its item queue, its turning flaps, its
 * answers to shelf uses, its context buttons and its record. Picking up opens the carton and makes
 * it listen for shelf uses, and dropping ends the listening. Each accepted use hands the front
 * item to the shelf and lowers the quantity by one. The event recorders of the fixture, such as
 * sounds and alerts, show what the carton reported on the way.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "platform/scene/MathUtil.h"

class ProductBoxTest : public StockFixture
{
protected:
    void SetUp() override { StartManagers(); }

    // Returns the cosine of half the angle between two rotations: 1 means equal, and the sign is
    // dropped because q and -q turn alike. A value under 0.999 means they are more than about 5
    // degrees apart.
    static float Angle(const glm::quat& q, const glm::quat& want) { return std::abs(glm::dot(q, want)); }
};

TEST_F(ProductBoxTest, EnablingQueuesTheItemsInChildOrderAndPlaysTheStateSound)
{
    // Instantiating also enables the carton, so queue and sound are there without any further
    // call.
    SceneObject& o = scene->Instantiate(yogurt->productBoxPrefab, boxes);  // authored shut
    ProductBox& box = *o.GetComponent<ProductBox>();
    ASSERT_EQ(box.items.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box.items[i]->name, "Piece" + std::to_string(i));
    EXPECT_EQ(box.quantity, 4);
    EXPECT_EQ(sounds, std::vector<SoundEffects>{SoundEffects::BoxCloseSound});
    EXPECT_TRUE(log.Has("Child Count: 4"));
}

TEST_F(ProductBoxTest, FlapsTurnToTheirAnglesAndBackOverHalfASecond)
{
    ProductBox& box = NewCarton(yogurt);
    box.ToggleBoxState(true);
    EXPECT_TRUE(box.isOpen) << "the state changes at once";
    // Halfway through the half-second turn. The next wait brings the total to 0.55 s, just past
    // its end.
    StepSeconds(0.25);
    EXPECT_LT(Angle(box.front->transform.localRotation(), EulerMath::FromEuler({110, 0, 0})), 0.999f) << "still turning";
    StepSeconds(0.3);
    EXPECT_NEAR(Angle(box.front->transform.localRotation(), EulerMath::FromEuler({110, 0, 0})), 1.0f, 1e-4f);
    EXPECT_NEAR(Angle(box.back->transform.localRotation(), EulerMath::FromEuler({-100, 0, 0})), 1.0f, 1e-4f);
    EXPECT_NEAR(Angle(box.left->transform.localRotation(), EulerMath::FromEuler({0, 0, 95})), 1.0f, 1e-4f);
    EXPECT_NEAR(Angle(box.right->transform.localRotation(), EulerMath::FromEuler({0, 0, -105})), 1.0f, 1e-4f);
    EXPECT_EQ(sounds.back(), SoundEffects::BoxOpenSound);
    box.ToggleBoxState(false);
    StepSeconds(0.55);
    // Shut means no local rotation at all, so one expected value serves the four flaps.
    for (auto* flap : {&box.front, &box.back, &box.left, &box.right})
        EXPECT_NEAR(Angle((*flap)->transform.localRotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-4f);
    EXPECT_EQ(sounds.back(), SoundEffects::BoxCloseSound);
}

TEST_F(ProductBoxTest, PickingUpOpensAndAnswersShelfUsesUntilDropped)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    UseShelf(unit, 0);
    EXPECT_EQ(box.quantity, 4) << "a carton on the floor does not listen";
    box.OnPickUp();
    EXPECT_TRUE(box.isOpen);
    // Shut but still held: the carton hears the use and refuses it with an alert, unlike the
    // silent carton on the floor.
    box.ToggleBoxState(false);
    UseShelf(unit, 0);
    EXPECT_EQ(alerts.back(), "Open box first");
    EXPECT_EQ(box.quantity, 4);
    box.ToggleBoxState(true);
    UseShelf(unit, 0);
    EXPECT_EQ(box.quantity, 3);
    box.OnDropOff();
    EXPECT_TRUE(box.isOpen) << "dropping leaves the flaps as they are";
    UseShelf(unit, 0);
    EXPECT_EQ(box.quantity, 3);
}

TEST_F(ProductBoxTest, ProductsLeaveInChildOrderOnePerUse)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    ProductBox& box = NewCarton(yogurt);
    std::vector<SceneObject*> order;
    // Copied before the first use, because the queue gets shorter with each product handed out.
    for (auto& r : box.items) order.push_back(r.Get());
    box.OnPickUp();
    for (int i = 0; i < 4; ++i)
    {
        UseShelf(unit, 2);
        EXPECT_EQ(box.quantity, 3 - i);
        EXPECT_EQ(unit.itemShelves[2].shelfItems[static_cast<size_t>(i)].itemObj.Get(), order[static_cast<size_t>(i)]);
    }
    // The fifth use of a four-piece carton: it stays held and answers with the alert.
    UseShelf(unit, 2);
    EXPECT_EQ(alerts.back(), "Box is Empty");
}

TEST_F(ProductBoxTest, ContextButtonsOfferCloseExceptAtTutorialStepFourAndGoWhenTheCartonIsPutDown)
{
    // Records which buttons are shown or hidden and ignores the action passed along.
    struct Buttons : Component
    {
        std::vector<UIButtons> shown, hidden;
        void On(UIButtons b, bool show, std::function<void()>) { (show ? shown : hidden).push_back(b); }
    };
    auto& rec = scene->CreateObject("Buttons").AddComponent<Buttons>();
    FPS_Constaints::button.Subscribe(&rec, &Buttons::On);
    ProductBox& box = NewCarton(yogurt);
    // -1 stands for no tutorial step being set. It has to come first, as later rounds leave their
    // step behind.
    for (int step : {-1, 3, 4})
    {
        if (step >= 0) SetTutorialStep(step);
        rec.shown.clear();
        box.SetUIButtons();
        if (step == 4)
            EXPECT_EQ(rec.shown, std::vector<UIButtons>{UIButtons::OpenBox});
        else
            EXPECT_EQ(rec.shown, (std::vector<UIButtons>{UIButtons::OpenBox, UIButtons::CloseBox})) << "step " << step;
    }
    rec.hidden.clear();
    box.OnDropOff();
    EXPECT_EQ(rec.hidden, (std::vector<UIButtons>{UIButtons::OpenBox, UIButtons::CloseBox}));
}

TEST_F(ProductBoxTest, SaveDataWritesOneRecordPerCartonWithWorldPoses)
{
    ProductBox& box = NewCarton(yogurt, {1.5f, 0.2f, -0.5f});
    // Turned after it was built, so the pieces' world places differ from their local ones and the
    // record shows which were saved.
    box.transform().SetRotation(EulerMath::Yaw(90));
    box.ToggleBoxState(true);
    box.SaveData();
    // The second save must replace the first record and not add one, which the size check below
    // relies on.
    box.SaveData();
    ASSERT_EQ(store->savedBoxes.size(), 1u);
    const SingleBoxData& r = store->savedBoxes[0];
    EXPECT_EQ(r.productName, "YogurtBox");
    EXPECT_EQ(r.productID, 0);
    EXPECT_EQ(r.quantity, 4);
    EXPECT_TRUE(r.isBoxOpen);
    // The id is stored as a float, so the expected value goes through the same conversion and
    // large ids round alike on both sides.
    EXPECT_EQ(r.instanceID, static_cast<float>(box.gameObject().GetInstanceID()));
    ASSERT_EQ(r.itemTransforms.size(), 4u);
    // Piece i lies at local x = 0.1 i; turned 90° right, local +x points to world -z.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(r.itemTransforms[i].itemPosition, glm::vec3(1.5f, 0.2f, -0.5f - 0.1f * i)), 0.0f, 1e-5f)
            << "piece " << i;
    EXPECT_NEAR(std::abs(glm::dot(r.rotation, EulerMath::Yaw(90))), 1.0f, 1e-5f);
}
