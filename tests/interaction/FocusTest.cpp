/*
 * Checks how focus moves between interactable objects as the player looks around. A test aims with
 * LookAt, or changes the scene, the layer mask or the driving state, and then steps frames so that
 * the probe can react. The results are read from the call log, the recorded button events, the
 * outline width and the focused interaction. The log is cleared once the first focus is set, so
 * that the comparison holds just the calls of the change under test.
 */
#include "InteractionFixture.h"

namespace
{
class FocusTest : public InteractionFixture
{
protected:
    // Two products side by side on one shelf, 1 m apart, 3 m ahead at eye height.
    FocusTest()
        : left(Target("Left", {-0.6f, kEye, 3.0f}, kProductLayer)),
          right(Target("Right", {0.6f, kEye, 3.0f}, kProductLayer))
    {
    }
    // The width in effect at the moment: 7 on a focused product and 0 on one without focus.
    float Outline(SceneObject& o) { return o.GetComponent<OutlineHighlight>()->appliedWidth(); }
    SceneObject& left;
    SceneObject& right;
};

TEST_F(FocusTest, LookingFromOneProductToTheNextLosesTheFirstBeforeTheSecondGainsFocus)
{
    LookAt(left.transform.position());
    Step();
    ASSERT_EQ(Focused(), left.GetComponent<Interaction>());
    EXPECT_EQ(Outline(left), 7.0f);
    calls.clear();
    hub.buttons.clear();

    LookAt(right.transform.position());
    Step();
    // The order matters: the first product's hide must come before the second one's show, because
    // both use the same button and a late hide would take the new offer away.
    EXPECT_EQ(calls, (CallLog{"Left description off", "Left deselect", "Right description on", "Right select"}));
    EXPECT_EQ(Focused(), right.GetComponent<Interaction>());
    EXPECT_EQ(Outline(left), 0.0f);
    EXPECT_EQ(Outline(right), 7.0f);
    ASSERT_EQ(hub.buttons.size(), 2u);
    EXPECT_EQ(hub.buttons[0].button, UIButtons::UseButton);
    EXPECT_FALSE(hub.buttons[0].shown);
    // A hide carries no action, while the show after it carries the one to run.
    EXPECT_FALSE(hub.buttons[0].action);
    EXPECT_EQ(hub.buttons[1].button, UIButtons::UseButton);
    EXPECT_TRUE(hub.buttons[1].shown);

    // The shown button runs the second product's use list, not the first one's.
    int leftUses = 0, rightUses = 0;
    left.GetComponent<Interactable>()->onInteractEvent.AddWired([&] { ++leftUses; });
    right.GetComponent<Interactable>()->onInteractEvent.AddWired([&] { ++rightUses; });
    ASSERT_TRUE(hub.buttons[1].action);
    hub.buttons[1].action();
    EXPECT_EQ(leftUses, 0);
    EXPECT_EQ(rightUses, 1);

    // Looking on at the same product changes nothing.
    calls.clear();
    Step(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FocusTest, FocusEndsOnAColliderWithoutAnInteractableOrOnNothing)
{
    SceneObject& wall = scene->CreateObject("Wall");
    wall.layer = kProductLayer;
    wall.transform.SetPosition({0, kEye, -3.0f});
    wall.AddComponent<BoxCollider>(glm::vec3(1.0f));

    // Copied by value, since the cases move the product and need the starting place again.
    const glm::vec3 home = left.transform.position();
    struct Case
    {
        const char* what;
        glm::vec3 lookAt;
        glm::vec3 leftMovesTo;
    };
    const Case cases[] = {
        {"collider without an interactable", {0, kEye, -3.0f}, home},
        {"empty air", {0, kEye + 3.0f, 3.0f}, home},
        {"beyond the probe's reach (5 m)", {-0.6f, kEye, 5.8f}, {-0.6f, kEye, 5.8f}},
    };
    for (const Case& c : cases)
    {
        // The third case moves the product away, so each case puts it back and regains focus
        // before the change it tests.
        left.transform.SetPosition(home);
        LookAt(home);
        Step();
        ASSERT_EQ(Focused(), left.GetComponent<Interaction>()) << c.what;
        calls.clear();
        LookAt(c.lookAt);
        left.transform.SetPosition(c.leftMovesTo);
        // Two frames, so that a second round of lose-focus calls would show up in the log.
        Step(2);
        EXPECT_EQ(calls, (CallLog{"Left description off", "Left deselect"})) << c.what;
        EXPECT_EQ(Focused(), nullptr) << c.what;
    }
}

TEST_F(FocusTest, AnEmptyMaskLosesFocusOnceAtTheNextFrame)
{
    LookAt(left.transform.position());
    Step();
    calls.clear();
    // The product stays in view; with no layer left in the mask the probe can no longer find it.
    // Five frames still give one pair of calls.
    machine->currentInteractableLayer = LayerMask::Nothing();
    EXPECT_TRUE(calls.empty()) << "the mask change acts in the probe, not at once";
    Step(5);
    EXPECT_EQ(calls, (CallLog{"Left description off", "Left deselect"}));
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(FocusTest, ASecondColliderOfTheFocusedObjectKeepsTheFocus)
{
    left.AddComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(0, 1.0f, 0));  // stacked on the first
    LookAt(left.transform.position());
    Step();
    calls.clear();
    // Aims 1 m higher, at the second box. It belongs to the same object, so the focus neither ends
    // nor starts again.
    LookAt(left.transform.position() + glm::vec3(0, 1.0f, 0));
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Focused(), left.GetComponent<Interaction>());
}

TEST_F(FocusTest, ADestroyedFocusIsReplacedWithoutALoseFocusCall)
{
    // Stands 1.5 m farther away than Left, so the probe meets Left first and reaches this one once
    // Left is gone.
    SceneObject& behind = Target("Behind", {-0.6f, kEye, 4.5f}, kProductLayer);
    LookAt(left.transform.position());
    Step();
    calls.clear();
    scene->Destroy(left);
    Step(2);
    // No "Left" entries: the destroyed product gets no lose-focus calls, and the next one gains
    // focus as if nothing had been focused.
    EXPECT_EQ(calls, (CallLog{"Behind description on", "Behind select"}));
    EXPECT_EQ(Focused(), behind.GetComponent<Interaction>());
}

TEST_F(FocusTest, TheProbeStandsStillWhileDrivingAndResumesWhenWalking)
{
    LookAt(left.transform.position());
    Step();
    calls.clear();
    playerStates->isDriving = true;
    LookAt(right.transform.position());
    Step(3);
    EXPECT_TRUE(calls.empty());
    // Focus is frozen rather than dropped while driving, so Left keeps it although the player
    // looks at Right. The first frame of walking then makes the whole change.
    EXPECT_EQ(Focused(), left.GetComponent<Interaction>());
    playerStates->isDriving = false;
    Step();
    EXPECT_EQ(calls, (CallLog{"Left description off", "Left deselect", "Right description on", "Right select"}));
}

TEST_F(FocusTest, TheBehaviourStartsWithTheDeselectedOutlineAndFindsItsInteractable)
{
    SceneObject& o = scene->CreateObject("Lamp");
    auto& outline = o.AddComponent<OutlineHighlight>();
    outline.width = 3.0f;
    outline.Refresh();
    auto& interactable = o.AddComponent<Interactable>();
    auto& behaviour = o.AddComponent<RecordingBehavior>();
    // No frame has been stepped: adding the behaviour is enough to bring the applied width from 3
    // to 0 and to link it with the Interactable in both directions. The Interactable is added
    // first, so it is there to be found.
    EXPECT_EQ(outline.appliedWidth(), 0.0f);
    EXPECT_EQ(behaviour.GetInteraction(), &interactable);
    EXPECT_EQ(interactable.GetIInteract(), static_cast<IInteract*>(&behaviour));
}
}
