/*
 * Drives the interaction state machine through picking up, carrying, dropping, throwing and
 * trashing a box in a simulated scene. Most tests place a box with Carton, let PickUp focus it and
 * raise the pickup event, step until the tween into the hand has ended, and then call DropThrow or
 * OnDispose. Outcomes are read from the machine's fields, from the ordered calls record shared by
 * the boxes and the removeBox hook, and from the hub and log recorders. The pickup itself writes
 * to calls, so it is cleared before the action under test.
 */
#include <glm/gtc/quaternion.hpp>

#include "InteractionFixture.h"

namespace
{
using HandTest = InteractionFixture;

// Brings angles above 180 into the signed range so they compare with a pose near zero: 350 becomes
// -10, and a z of 359.999 becomes -0.001, which passes the 0.01 tolerance against 0.
glm::vec3 LocalEuler(const Transform& t)
{
    glm::vec3 e = t.localEulerAngles();
    for (int i = 0; i < 3; ++i)
        if (e[i] > 180.0f) e[i] -= 360.0f;
    return e;
}

TEST_F(HandTest, PickingUpTakesTheFocusedCartonIntoTheHandAndTweensItToItsHoldingPose)
{
    TestBox& box = Carton("Carton");
    SceneObject& o = box.gameObject();
    PickUp(o);

    EXPECT_EQ(machine->currentStateDebug, InteractState::PickedUp);
    EXPECT_EQ(machine->currentInteractableLayer, machine->pickedUpLayer);
    EXPECT_TRUE(machine->isPickedUp);
    EXPECT_EQ(machine->pickUpObject.Get(), o.GetComponent<Interaction>());
    // The whole vector is compared, so the order of the three calls counts as well as their
    // presence.
    EXPECT_EQ(calls, (CallLog{"Carton SetUIButtons", "Carton OnPickUp", "Carton PlaySound"}));
    EXPECT_TRUE(o.GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(o.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(o.transform.parent(), &hand->transform);
    EXPECT_TRUE(pickupControls->activeSelf());

    StepSeconds(0.3);  // still on its way
    // Together with the checks at 0.6 s this brackets the end of the tween: still over 0.01 away
    // at 0.3 s, on the pose by 0.6 s. Other tests step 0.6 s after PickUp for the same reason.
    EXPECT_GT(glm::length(o.transform.localPosition() - box.holdPosition), 0.01f);
    StepSeconds(0.3);
    glm::vec3 p = o.transform.localPosition();
    EXPECT_NEAR(p.x, box.holdPosition.x, 1e-4f);
    EXPECT_NEAR(p.y, box.holdPosition.y, 1e-4f);
    EXPECT_NEAR(p.z, box.holdPosition.z, 1e-4f);
    glm::vec3 e = LocalEuler(o.transform);
    EXPECT_NEAR(e.x, box.holdRotation.x, 0.01f);
    EXPECT_NEAR(e.y, box.holdRotation.y, 0.01f);
    EXPECT_NEAR(e.z, box.holdRotation.z, 0.01f);

    // A second carton's use while one is held takes nothing: the hand stays as it was.
    calls.clear();
    Carton("Other", {2.0f, 0.25f, 2.0f});
    // The event carries only a state, not a carton, so raising it is enough to act out the second
    // use. Both boxes write to calls, so an empty record covers both.
    FPS_Constaints::pickupObject.Raise(InteractState::PickedUp);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine->pickUpObject.Get(), o.GetComponent<Interaction>());
}

TEST_F(HandTest, DropLetsTheCartonFallAndThrowPushesItAlongTheView)
{
    // Throw strength 100 N on a 2 kg carton for one 0.02 s step: 1 m/s along the view.
    struct Case
    {
        bool isThrow;
        float yaw;
        glm::vec3 horizontalVelocity;
    };
    const Case cases[] = {
        {false, 0.0f, {0, 0, 0}},
        {true, 0.0f, {0, 0, 1.0f}},
        {true, 90.0f, {1.0f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.isThrow ? "throw" : "drop") << " at yaw " << c.yaw);
        TestBox& box = Carton("Carton");
        SceneObject& o = box.gameObject();
        // PickUp leaves the view pitched about 34 degrees down (1.35 m of drop over 2 m). A throw
        // along that line would put only about 0.83 m/s into z, hence the levelling below.
        PickUp(o);
        StepSeconds(0.6);
        // Turn the view to face the throw direction, level, so the force is horizontal.
        view->transform.SetEulerAngles({0, c.yaw, 0});
        Step();
        // The carton hangs under the hand, which hangs under the view, so the turn swings it
        // round. Its world position has to be read after the turn.
        glm::vec3 before = o.transform.position();
        calls.clear();

        machine->DropThrow(c.isThrow);
        EXPECT_FALSE(machine->isPickedUp);
        EXPECT_EQ(machine->currentStateDebug, InteractState::UnEquipped);
        EXPECT_EQ(machine->currentInteractableLayer, machine->unequippedLayer);
        EXPECT_EQ(machine->pickUpObject.Get(), nullptr);
        EXPECT_EQ(o.transform.parent(), nullptr);
        EXPECT_LT(glm::length(o.transform.position() - before), 1e-4f) << "stays where it was";
        EXPECT_FALSE(o.GetComponent<Collider>()->isTrigger());
        EXPECT_FALSE(o.GetComponent<Rigidbody>()->isKinematic());
        EXPECT_EQ(calls, (CallLog{"Carton OnDropOff"}));
        EXPECT_FALSE(pickupControls->activeSelf());

        Step();  // one fixed step
        glm::vec3 v = o.GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, c.horizontalVelocity.x, 0.02f);
        EXPECT_NEAR(v.z, c.horizontalVelocity.z, 0.02f);
        EXPECT_LT(v.y, 0.0f) << "falls";

        // Nothing in hand: a second drop or throw does nothing.
        calls.clear();
        machine->DropThrow(true);
        EXPECT_TRUE(calls.empty());
        // The next case creates a carton at the same default spot, so this one must be gone before
        // PickUp checks which object is focused.
        scene->Destroy(o);
        view->transform.SetEulerAngles({0, 0, 0});
        Step();
    }
}

// One row of the disposal table. The parcel flag picks the box type, the carrying state and
// whether the box answers with its own quantity; disposed is the expected outcome.
struct DisposeCase
{
    const char* what;
    bool parcel;
    int quantity;
    bool disposed;
};

TEST_F(HandTest, DisposalThrowsEmptyBoxesIntoTheTrashAndSilentlyKeepsAParcelWithItems)
{
    const DisposeCase cases[] = {
        {"carton (default quantity answer)", false, 0, true},
        {"empty parcel box", true, 0, true},
        {"parcel box with items", true, 2, false},
    };
    for (const DisposeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestBox& box = c.parcel ? static_cast<TestBox&>(Carton<TestParcel>("Box")) : Carton("Box");
        // When false, TestBox falls back on IBox's default answer and the row's quantity is not
        // used, so the carton row checks that the default counts as empty.
        box.answersQuantity = c.parcel;
        box.quantity = c.quantity;
        SceneObject& o = box.gameObject();
        // Turns false once the object is destroyed, so the end of the loop can test that without
        // touching o.
        Ref<SceneObject> ref(&o);
        PickUp(o, c.parcel ? InteractState::ParcelProduct : InteractState::PickedUp);
        StepSeconds(0.6);
        const InteractState carrying = machine->currentStateDebug;
        calls.clear();
        hub.sounds.clear();
        log.Clear();

        machine->OnDispose();
        if (!c.disposed)
        {
            EXPECT_TRUE(log.Has("Still Items in Box"));
            EXPECT_TRUE(hub.alerts.empty());
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(hub.sounds.empty());
            EXPECT_TRUE(machine->isPickedUp);
            EXPECT_EQ(o.transform.parent(), &hand->transform);
            EXPECT_EQ(machine->currentStateDebug, carrying);
            // A refused box is still in the hand, and continue skips the rest of the loop, so it
            // is dropped and destroyed here before the next row.
            machine->DropThrow(false);
            scene->Destroy(o);
            Step();
            continue;
        }
        EXPECT_EQ(calls, (CallLog{"Box OnDropOff", "removeBox Box"}));
        EXPECT_EQ(hub.sounds, (std::vector<SoundEffects>{SoundEffects::DisposeBoxSound}));
        EXPECT_FALSE(machine->isPickedUp);
        EXPECT_EQ(o.transform.parent(), nullptr);
        machine->DropThrow(true);  // nothing in hand during the jump
        EXPECT_EQ(calls.size(), 2u);

        // Counted from OnDispose, the box is in the air at 0.4 s, landed at 0.6 s, present at 1.4
        // s and gone at 1.7 s. A landing between 0.4 and 0.6 s plus the one second delay falls
        // between 1.4 and 1.6 s, inside the last window.
        StepSeconds(0.4);
        EXPECT_EQ(machine->currentStateDebug, carrying) << "still carrying until the jump lands";
        StepSeconds(0.2);
        EXPECT_EQ(machine->currentStateDebug, InteractState::UnEquipped);
        EXPECT_LT(glm::length(o.transform.position() - trashPoint->transform.position()), 1e-3f);
        EXPECT_NEAR(o.transform.localScale().x, 0.0f, 1e-6f);
        StepSeconds(0.8);
        EXPECT_TRUE(ref) << "destroyed one second after landing, not before";
        StepSeconds(0.3);
        EXPECT_FALSE(ref);
    }
}

TEST_F(HandTest, DisposalWithNothingInHandIsRefusedSilently)
{
    machine->OnDispose();
    EXPECT_TRUE(log.Has("No Object Picked Up"));
    EXPECT_TRUE(hub.alerts.empty());
    EXPECT_TRUE(hub.sounds.empty());
    EXPECT_EQ(hub.Count("generateTutorialStep"), 0);
}

TEST_F(HandTest, TheTrashCanWaitsForTutorialStepThreeAndAdvancesItEvenWithNothingInHand)
{
    auto& tutorial = scene->CreateObject("Tutorial").AddComponent<TestTutorial>();
    struct Case
    {
        bool running;
        int step;
        bool alert;
        int advances;
    };
    // The alert is due only while the tutorial runs at a step other than 3. Running at step 3
    // advances it once; when it is not running, the step number is ignored.
    const Case cases[] = {{true, 2, true, 0}, {true, 4, true, 0}, {true, 3, false, 1}, {false, 2, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "running " << c.running << " step " << c.step);
        tutorial.Set(c.running, c.step);
        hub.alerts.clear();
        hub.raises.clear();
        log.Clear();
        machine->OnDispose();
        EXPECT_EQ(hub.alerts, c.alert ? std::vector<std::string>{"Complete Tutorial Steps First"} : std::vector<std::string>{});
        EXPECT_EQ(hub.Count("generateTutorialStep"), c.advances);
        EXPECT_EQ(log.Has("No Object Picked Up"), !c.alert) << "the checks after the gate run only when it passes";
    }
}

TEST_F(HandTest, SetNewStateSwitchesByMemberAndRefusesAValueOutsideTheEnumeration)
{
    FPS_Constaints::pickupObject.Raise(InteractState::FurnitureMove);
    EXPECT_EQ(machine->currentStateDebug, InteractState::FurnitureMove);
    // currentState points at one of the machine's own state members, so comparing addresses tells
    // which state is active.
    EXPECT_EQ(machine->currentState, &machine->furnitureMoveState);
    FPS_Constaints::pickupObject.Raise(InteractState::UnEquipped);
    EXPECT_EQ(machine->currentState, &machine->unequippedState);
    EXPECT_EQ(machine->currentInteractableLayer, machine->unequippedLayer);

    log.Clear();
    machine->SetNewState(static_cast<InteractState>(4));
    EXPECT_EQ(log.Count("Invalid State"), 1);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
    // A refused value must leave both the pointer and the debug value at the previous state, not
    // just one of them.
    EXPECT_EQ(machine->currentState, &machine->unequippedState);
    EXPECT_EQ(machine->currentStateDebug, InteractState::UnEquipped);
}
}
