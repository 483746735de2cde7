/*
 * Checks how the state machine carries a shelving unit while it is being placed. Raising
 * unboxFurniture puts the unit's root under the hand, each stepped frame then moves it to the
 * floor point under the view, and raising pickupObject with UnEquipped leaves it in the store. The
 * event names only the child's interactable; the root to move comes from the TestUnitBehavior
 * beside it.
 */
#include <cmath>

#include "InteractionFixture.h"

namespace
{
class PlacementTest : public InteractionFixture
{
protected:
    // A shelving unit: its root answers the placement calls, its child carries
    // the interactable and the collider, a separate placement volume starts disabled.
    PlacementTest()
    {
        root = &scene->CreateObject("Unit", store);
        root->transform.SetPosition({-2, 0, 3});
        unit = &root->AddComponent<TestUnit>();
        unit->calls = &calls;
        SceneObject& volume = scene->CreateObject("Volume", root);
        auto& volumeCollider = volume.AddComponent<BoxCollider>(glm::vec3(1.0f));
        volumeCollider.SetTrigger(true);
        volumeCollider.SetEnabled(false);
        unit->volume = &volumeCollider;
        shelving = &scene->CreateObject("Shelving", root);
        shelving->layer = kFurnitureLayer;
        shelving->transform.SetLocalPosition({0, 1, 0});
        shelvingCollider = &shelving->AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 0.5f));
        interactable = &shelving->AddComponent<Interactable>();
        shelving->AddComponent<TestUnitBehavior>().root = root;
    }

    // Steps no frame, so a test that checks straight afterwards sees the result of the event
    // alone, before the unit has followed the view.
    void StartPlacing()
    {
        FPS_Constaints::unboxFurniture.Raise(*interactable);
    }

    SceneObject* root = nullptr;
    TestUnit* unit = nullptr;
    SceneObject* shelving = nullptr;
    BoxCollider* shelvingCollider = nullptr;
    Interactable* interactable = nullptr;
};

TEST_F(PlacementTest, UnboxingStartsPlacementWithTheUnitInHand)
{
    StartPlacing();
    EXPECT_EQ(machine->currentStateDebug, InteractState::FurnitureMove);
    EXPECT_EQ(machine->currentInteractableLayer, LayerMask::Nothing());
    EXPECT_EQ(calls, (CallLog{"unit StartMove", "unit SetUIButtons"}));
    EXPECT_TRUE(rotatePanel->activeSelf());
    EXPECT_TRUE(shelvingCollider->isTrigger());
    EXPECT_TRUE(unit->volume->enabled());
    EXPECT_EQ(root->transform.parent(), &hand->transform);
    EXPECT_EQ(machine->moveObject.Get(), root);
    // Two different objects are tracked: the root is what moves, while this is the child's solid
    // collider, made a trigger for the time of placement.
    EXPECT_EQ(machine->colliderObject.Get(), shelvingCollider);
    EXPECT_TRUE(machine->isMoving);
}

TEST_F(PlacementTest, TheUnitFollowsTheFloorPointUnderTheViewAtTheHoldingHeightAndStaysUpright)
{
    StartPlacing();
    // Looking 30 degrees down from 1.6 m: the floor is hit 1.6 / tan(30°) ahead.
    struct Case
    {
        float yaw;
        glm::vec3 floorPoint;
    };
    // About 2.77 m. At yaw 0 the unit belongs at z 2.77; at yaw -45 the distance splits into x
    // -1.96 and z 1.96.
    const float ahead = kEye / std::tan(glm::radians(30.0f));
    const Case cases[] = {{0.0f, {0, 0, ahead}}, {90.0f, {ahead, 0, 0}}, {-45.0f, {-ahead / std::sqrt(2.0f), 0, ahead / std::sqrt(2.0f)}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw);
        view->transform.SetEulerAngles({30.0f, c.yaw, 0});
        Step();
        glm::vec3 p = root->transform.position();
        EXPECT_NEAR(p.x, c.floorPoint.x, 1e-3f);
        EXPECT_NEAR(p.y, machine->yOffset, 1e-4f);
        EXPECT_NEAR(p.z, c.floorPoint.z, 1e-3f);
        // As a child of the hand the unit would inherit the view's 30 degree pitch, so it has to
        // be set upright in world space.
        glm::vec3 up = root->transform.up();
        EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "upright while the view looks down";
        // Square with the world whatever the view's yaw (the model carries the turn).
        glm::vec3 f = root->transform.forward();
        EXPECT_NEAR(f.z, 1.0f, 1e-4f);
    }

    // Looking up, the ray misses the floor: the unit keeps x and z with the hand, at the holding height.
    view->transform.SetEulerAngles({-40.0f, 0, 0});
    Step();
    glm::vec3 p = root->transform.position();
    // With the view 40 degrees up the hand is at about 1.69 m, so the height must come from
    // yOffset (0.25) and not from the hand.
    EXPECT_NEAR(p.y, machine->yOffset, 1e-4f);
    EXPECT_NEAR(root->transform.up().y, 1.0f, 1e-4f);
}

TEST_F(PlacementTest, PuttingTheUnitDownEndsPlacementAndTheNextCartonCanBePickedUp)
{
    StartPlacing();
    view->transform.SetEulerAngles({30.0f, 0, 0});
    Step();
    const glm::vec3 placed = root->transform.position();
    FPS_Constaints::pickupObject.Raise(InteractState::UnEquipped);  // the unit's place button

    EXPECT_FALSE(rotatePanel->activeSelf());
    EXPECT_FALSE(machine->isMoving);
    EXPECT_FALSE(shelvingCollider->isTrigger());
    EXPECT_EQ(machine->colliderObject.Get(), nullptr);
    EXPECT_EQ(machine->moveObject.Get(), nullptr);
    EXPECT_EQ(root->transform.parent(), &store->transform);
    // The change of parent from hand to store must keep the world position.
    EXPECT_LT(glm::length(root->transform.position() - placed), 1e-4f);
    EXPECT_EQ(machine->currentInteractableLayer, machine->unequippedLayer);

    view->transform.SetEulerAngles({0, 0, 0});
    // Levelling the view and running frames would drag the unit along if it were still attached or
    // followed.
    Step(3);
    EXPECT_LT(glm::length(root->transform.position() - placed), 1e-4f) << "no longer follows";

    // Stands 45 degrees to the right, away from the unit straight ahead. Focusing it also depends
    // on the unequipped layers being back.
    TestBox& box = Carton("Next", {1.5f, 0.25f, 1.5f});
    PickUp(box.gameObject());
    EXPECT_TRUE(machine->isPickedUp);
    EXPECT_EQ(machine->currentStateDebug, InteractState::PickedUp);
}

TEST_F(PlacementTest, UnpackingACrateFromTheHandLetsGoOfItAndEntersPlacement)
{
    TestBox& crate = Carton("Crate");
    PickUp(crate.gameObject());
    ASSERT_TRUE(pickupControls->activeSelf());
    // No time passes after PickUp, so the crate has to be released even though its tween into the
    // hand has only just begun.
    StartPlacing();
    EXPECT_FALSE(machine->isPickedUp);
    EXPECT_EQ(machine->pickUpObject.Get(), nullptr);
    EXPECT_FALSE(pickupControls->activeSelf());
    EXPECT_EQ(machine->currentStateDebug, InteractState::FurnitureMove);
    EXPECT_TRUE(machine->isMoving);
}

TEST_F(PlacementTest, WithoutAUnitTheFollowStepReportsIt)
{
    // Sets the fields directly, because the unboxing event would supply a unit. This reaches the
    // follow step with moveObject empty.
    machine->moveObject.Reset();
    machine->isMoving = true;
    machine->currentState = &machine->furnitureMoveState;
    view->transform.SetEulerAngles({-40.0f, 0, 0});
    Step();
    // The report may repeat, so only a minimum is required.
    EXPECT_GE(log.Count("No Move Object"), 1);
}
}
