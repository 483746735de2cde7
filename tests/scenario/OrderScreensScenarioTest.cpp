// The order screens over live play worked with the keyboard alone and with a
// controller alone: the "Order" button presses whichever of their buttons
// shows, while the walking keys stay the player's.
#include <ostream>

#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "orders/OrderClass.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFocus.h"
#include "support/VirtualPad.h"

namespace
{
/// How the player presses: a key of the keyboard or a button of the virtual pad.
struct Device
{
    const char* name;
    bool pad;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class OrderScreens : public WorldFixture, public ::testing::WithParamInterface<Device>
{
protected:
    ~OrderScreens() override { FPS_Constaints::completeOrder.UnsubscribeAll(this); }

    void Frames(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
        {
            if (pad) pad->Pump();
            scene->Frame(1.0 / 60.0);
        }
    }
    /// The order screens' button: O, or the controller's left shoulder.
    void PressOrder()
    {
        if (pad)
        {
            pad->Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
            Frames(0.05);
            pad->Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
        }
        else
            input->TapKey(KeyCode::O);
        Frames(0.1);
    }
    /// Walking forward: W, or the left stick pushed up.
    void HoldForward(bool held)
    {
        if (pad)
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, held ? -32767 : 0);
        else
            input->Key(KeyCode::W, held);
        Frames(0.1);
    }
    bool SetUp(const Device& d)
    {
        WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10,"playerMoney":1000})");
        Start(0.5);
        if (d.pad)
        {
            pad = std::make_unique<VirtualPad>(*scene);
            if (!pad->problem().empty()) return false;
            Frames(0.2);
        }
        return true;
    }
    float Forward() { return TouchControls::Of(*scene).GetAxis("Joystick Move Y"); }

    std::unique_ptr<VirtualPad> pad;
};

TEST_P(OrderScreens, TheOrderButtonCompletesThePackedOrderAndPutsItsEndingAwayWhileTheWalkingKeysStillWalk)
{
    if (!SetUp(GetParam())) GTEST_SKIP() << pad->problem();
    int completed = 0;
    FPS_Constaints::completeOrder.Subscribe(this, [&completed] { ++completed; });

    // An accepted order of one piece, its message showing while it is packed.
    OrderClass order;
    order.orderID = 1;
    order.orderList.resize(1);
    SceneObject& message = Find("UI/OrderMessage");
    message.SetActive(true);
    FPS_Constaints::populateOrderMessage.Raise(order);
    SceneObject& complete = Find("UI/OrderMessage/Message/Complete");
    ASSERT_FALSE(complete.activeInHierarchy());
    PressOrder();
    EXPECT_EQ(completed, 0) << "nothing to complete before the last piece is packed";

    order.orderList[0].isParceled = true;
    FPS_Constaints::updateOrderMessage.Raise();
    ASSERT_TRUE(complete.activeInHierarchy());
    // The message takes no focus: the walking keys still walk past it.
    EXPECT_EQ(UIFocus::Of(*scene).Top(), nullptr);
    HoldForward(true);
    EXPECT_GT(Forward(), 0.5f);
    HoldForward(false);
    const Text* hint = Find("UI/OrderMessage/Message/Complete/Keys").GetComponent<Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text, "O") << "the key the button answers shows beside it";

    PressOrder();
    EXPECT_EQ(completed, 1) << "the order button pressed Complete Order";

    // The sealed parcel's ending view: the same button puts the message away.
    FPS_Constaints::updateUI.Raise();
    ASSERT_TRUE(Find("UI/OrderMessage/Ending/Close").activeInHierarchy());
    PressOrder();
    EXPECT_FALSE(message.activeSelf());
    EXPECT_EQ(completed, 1);
}

TEST_P(OrderScreens, TheOrderButtonOpensTheOrdersWhileTheNewOrderPopUpShowsAndNotOnceItHasGone)
{
    if (!SetUp(GetParam())) GTEST_SKIP() << pad->problem();
    SceneObject& store = Find("UI/StorePanel");

    // Long after a pop-up has gone, the button opens nothing.
    FPS_Constaints::showOrderAlert.Raise();
    Frames(4.0);
    PressOrder();
    EXPECT_FALSE(store.activeInHierarchy()) << "the gone pop-up took the press";

    FPS_Constaints::showOrderAlert.Raise();
    Frames(0.5);
    PressOrder();
    ASSERT_TRUE(store.activeInHierarchy()) << "the pop-up opens the shop computer";
    EXPECT_TRUE(Find("UI/StorePanel/Orders").activeInHierarchy()) << "on its orders";
    EXPECT_NE(UIFocus::Of(*scene).Top(), nullptr) << "with the computer's own focus";
}

INSTANTIATE_TEST_SUITE_P(Devices, OrderScreens, ::testing::Values(Device{"Keyboard", false}, Device{"Controller", true}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });
}
