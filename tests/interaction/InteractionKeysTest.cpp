#include "InteractionFixture.h"
#include "interaction/InteractionKeys.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Text.h"

namespace
{
class InteractionKeysTest : public InteractionFixture
{
protected:
    // The UI manager's seven context buttons on a canvas, side by side, hidden,
    // each with a caption label.
    InteractionKeysTest()
    {
        Canvas::SetScreenSize({1920, 1080});
        canvas = &scene->CreateObject("UI");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIRect>().Stretch();
        for (int i = 0; i < 7; ++i)
        {
            SceneObject& b = scene->CreateObject("Context" + std::to_string(i), canvas);
            b.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {200, 90}, {-700.0f + 220.0f * static_cast<float>(i), 0});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            scene->CreateObject("Label", &b).AddComponent<Text>().text = "caption";
            b.SetActive(false);
            ui->buttons.push_back(b.GetComponent<Button>());
        }
        // The carrying controls on the canvas, with their two buttons.
        pickupControls->transform.SetParent(&canvas->transform, false);
        pickupControls->AddComponent<UIRect>().Stretch();
        for (const char* name : {"Drop", "Throw"})
        {
            SceneObject& b = scene->CreateObject(name, pickupControls);
            b.AddComponent<UIRect>().Pin({1, 0}, {170, 110}, {name[0] == 'D' ? -320.0f : -120.0f, 250});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
        }
        keys = &view->AddComponent<InteractionKeys>();
        keys->machine = machine;
    }
    /// Holds the named button for `frames` frames, then lets go.
    void Press(const char* name, int frames = 1)
    {
        controls().SetButton(name, true);
        Step(frames);
        controls().SetButton(name, false);
        Step();
    }
    TouchControls& controls() { return TouchControls::Of(*scene); }
    Button& Use() { return *ui->buttons[static_cast<size_t>(UIButtons::UseButton)].Get(); }

    InteractionKeys* keys = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(InteractionKeysTest, TheUseKeyPressesTheShownUseButtonOnly)
{
    SceneObject& shelfItem = Target("Item", {0, kEye, 2.0f}, kProductLayer);
    int uses = 0;
    shelfItem.GetComponent<Interactable>()->onInteractEvent.AddWired([&] { ++uses; });

    LookAt({0, kEye + 3.0f, 2.0f});  // nothing in view: the use button stays hidden
    Step();
    Press("Use");
    EXPECT_EQ(uses, 0);

    LookAt(shelfItem.transform.position());
    Step();
    ASSERT_TRUE(Use().gameObject().activeSelf());
    Press("Use");
    EXPECT_EQ(uses, 1);
    Press("Use", 4);
    EXPECT_EQ(uses, 2) << "each press once; holding the key does not repeat";

    // A full-screen menu over the button takes the key too.
    SceneObject& menu = scene->CreateObject("Menu", canvas);
    menu.AddComponent<UIRect>().Stretch();
    menu.AddComponent<Image>();
    Step();
    ASSERT_TRUE(Use().gameObject().activeInHierarchy());
    Press("Use");
    EXPECT_EQ(uses, 2) << "the key reached a button under the menu";
}

TEST_F(InteractionKeysTest, DropAndThrowKeysActOnlyWhileSomethingIsHeld)
{
    struct Case
    {
        const char* key;
        bool thrown;
    };
    const Case cases[] = {{"Drop", false}, {"Throw", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        TestBox& box = Carton("Carton");
        PickUp(box.gameObject());
        StepSeconds(0.6);
        view->transform.SetEulerAngles({0, 0, 0});
        Step();
        calls.clear();
        controls().SetButton(c.key, true);
        Step();  // the key is read in this frame; the force (if any) acts in the next step
        controls().SetButton(c.key, false);
        EXPECT_FALSE(machine->isPickedUp);
        EXPECT_EQ(calls, (CallLog{"Carton OnDropOff"}));
        Step();
        float forward = box.gameObject().GetComponent<Rigidbody>()->velocity().z;
        if (c.thrown)
            EXPECT_NEAR(forward, 1.0f, 0.02f);  // 100 N on 2 kg for one 0.02 s step
        else
            EXPECT_NEAR(forward, 0.0f, 0.02f);
        calls.clear();
        Press(c.key);  // nothing in hand now
        EXPECT_TRUE(calls.empty());
        scene->Destroy(box.gameObject());
        Step();

        // A menu over the carrying controls takes the key.
        TestBox& again = Carton("Again");
        PickUp(again.gameObject());
        StepSeconds(0.6);
        SceneObject& menu = scene->CreateObject("Menu", canvas);
        menu.AddComponent<UIRect>().Stretch();
        menu.AddComponent<Image>();
        Press(c.key);
        EXPECT_TRUE(machine->isPickedUp) << "the key reached a button under the menu";
        scene->Destroy(menu);
        Step();
        Press(c.key);
        EXPECT_FALSE(machine->isPickedUp);
        scene->Destroy(again.gameObject());
        Step();
    }
}
}
