/*
 * Covers handing a carried parcel box over to a vehicle's cargo space. The fixture places both and
 * wires a use of the cargo space to the machine's OnItemInVehicle; CarryToCargo then brings a test
 * to the moment before that use. Loading has two stages: the machine lets go of the parcel at
 * once, and about half a second later the cargo, parcel and order calls come in one burst,
 * collected in order in the shared calls list. Refusals leave that list empty.
 */
#include "InteractionFixture.h"

namespace
{
class VehicleLoadingTest : public InteractionFixture
{
protected:
    // A parcel box on the floor ahead and a cargo space to the right, beyond the parcel's reach.
    VehicleLoadingTest() : parcel(Carton<TestParcel>("Parcel", {0, 0.25f, 2.0f}, kProductLayer))
    {
        SceneObject& space = scene->CreateObject("Cargo");
        space.layer = kCargoLayer;
        space.transform.SetPosition({2.5f, 1.0f, 2.5f});
        space.AddComponent<BoxCollider>(glm::vec3(1.0f));
        space.AddComponent<Interactable>();
        cargo = &space.AddComponent<TestCargo>();
        cargo->calls = &calls;
        drop = &scene->CreateObject("CargoDrop", &space);
        drop->transform.SetLocalPosition({0, 0.2f, -0.3f});
        cargo->dropPoint = drop;
        space.GetComponent<Interactable>()->onInteractEvent.AddWired([this] { machine->OnItemInVehicle(); });
    }

    /// Takes the parcel box and turns to the cargo space.
    void CarryToCargo()
    {
        PickUp(parcel.gameObject(), InteractState::ParcelProduct);
        StepSeconds(0.6);
        LookAt(cargo->transform().position());
        Step();
        ASSERT_EQ(Focused(), cargo->gameObject().GetComponent<Interaction>());
        // Entries from the pickup are dropped, so a test can compare the whole list with what
        // loading alone adds.
        calls.clear();
        log.Clear();
    }

    TestParcel& parcel;
    TestCargo* cargo = nullptr;
    SceneObject* drop = nullptr;
};

TEST_F(VehicleLoadingTest, TheCargoSpaceOfAnUnboughtVehicleRefusesAndTheParcelStaysInHand)
{
    cargo->unlocked = false;
    CarryToCargo();
    Focused()->OnInteract();
    EXPECT_EQ(hub.alerts, (std::vector<std::string>{"Buy Vehicle From the Store"}));
    EXPECT_TRUE(machine->isPickedUp);
    EXPECT_EQ(machine->currentStateDebug, InteractState::ParcelProduct);
    EXPECT_EQ(parcel.transform().parent(), &hand->transform);
    // Waits twice the landing time, so a delayed answer would show up too.
    StepSeconds(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(machine->isPickedUp);
}

TEST_F(VehicleLoadingTest, LoadingJumpsTheParcelInAndHalfASecondLaterTheVehicleAndOrderSidesAnswerInOrder)
{
    CarryToCargo();
    // Taken before loading because the parcel's object is destroyed on landing; after that the
    // fixture's parcel reference must not be used, while this Ref can still be tested.
    Ref<SceneObject> ref(&parcel.gameObject());
    objective->SetActive(true);

    Focused()->OnInteract();
    EXPECT_FALSE(machine->isPickedUp);
    EXPECT_EQ(parcel.transform().parent(), nullptr);
    EXPECT_TRUE(calls.empty()) << "nothing answers before the parcel lands";

    StepSeconds(0.4);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine->currentStateDebug, InteractState::ParcelProduct);
    EXPECT_TRUE(objective->activeSelf());

    // 0.4 + 0.12 = 0.52 seconds in all, just past the half second at which the parcel lands.
    StepSeconds(0.12);
    EXPECT_EQ(calls, (CallLog{"cargo AccessRoot", "Parcel OnDropOff", "Parcel PlaySound", "removeActiveOrder",
                              "Parcel AddToCurrentDestinations"}));
    EXPECT_FALSE(objective->activeSelf());
    EXPECT_EQ(machine->currentStateDebug, InteractState::UnEquipped);
    EXPECT_FALSE(ref) << "destroyed at once";
}

TEST_F(VehicleLoadingTest, TheParcelLandsOnTheCargoSpacesDropPoint)
{
    CarryToCargo();
    const glm::vec3 target = drop->transform.position();
    Focused()->OnInteract();
    StepSeconds(0.46);  // the last frames before landing: close to the target, shrunk almost to nothing
    EXPECT_LT(glm::length(parcel.transform().position() - target), 0.15f);
    EXPECT_LT(parcel.transform().localScale().x, 0.1f);
}

TEST_F(VehicleLoadingTest, TheTutorialLetsLoadingThroughOnlyAtStepFive)
{
    auto& tutorial = scene->CreateObject("Tutorial").AddComponent<TestTutorial>();
    struct Case
    {
        int step;
        bool loads;
    };
    // Step 5 comes last because it uses up the parcel; the two refusals before it leave it in
    // hand.
    const Case cases[] = {{4, false}, {6, false}, {5, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        tutorial.Set(true, c.step);
        hub.alerts.clear();
        // Runs on the first pass only: the refused steps keep the parcel in hand and the cargo
        // space in focus.
        if (!machine->isPickedUp) CarryToCargo();
        calls.clear();
        Focused()->OnInteract();
        if (!c.loads)
        {
            EXPECT_EQ(hub.alerts, (std::vector<std::string>{"Complete Tutorial First"}));
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(machine->isPickedUp);
            continue;
        }
        EXPECT_TRUE(hub.alerts.empty());
        EXPECT_EQ(calls, (CallLog{"tutorial hint"}));
        EXPECT_FALSE(machine->isPickedUp);
        StepSeconds(0.6);
        // The hint from the moment of use plus the five calls made on landing.
        EXPECT_EQ(calls.size(), 6u);
    }
}

TEST_F(VehicleLoadingTest, LoadingWithNothingInHandIsRefusedSilently)
{
    LookAt(cargo->transform().position());
    // Sets the product layer by hand although nothing is carried; the cargo space still gets the
    // focus, and the use ends in a log entry, not an alert.
    machine->currentInteractableLayer = machine->onProductLayer;
    Step();
    ASSERT_NE(Focused(), nullptr);
    Focused()->OnInteract();
    EXPECT_TRUE(log.Has("No Object Picked Up"));
    EXPECT_TRUE(hub.alerts.empty());
    EXPECT_TRUE(calls.empty());
}
}
