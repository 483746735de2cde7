/*
 * Drives UIManager over a hand-built scene of seven context buttons, an item panel, a top bar and
 * a store panel. The fixture wires these into the manager while its object is inactive and
 * switches it on last. Button requests are raised on the static FPS_Constaints::button event, so
 * those tests also cover the manager's subscription. The item panel and the store are driven by
 * direct calls, and the panel's fade then needs stepped frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace
{
class UIManagerTest : public SceneFixture
{
protected:
    UIManagerTest()
    {
        SceneObject& root = scene->CreateObject("UIManager");
        // Kept inactive so that the manager's creation waits for the SetActive(true) below, when
        // its references are filled in.
        root.SetActive(false);
        ui = &root.AddComponent<UIManager>();
        SceneObject& row = scene->CreateObject("ContextButtons");
        for (int i = 0; i < 7; ++i)
        {
            SceneObject& b = scene->CreateObject("Button" + std::to_string(i), &row);
            b.SetActive(false);
            // The place in this list is the number of the UIButtons member, so the creation order
            // matters.
            ui->buttons.push_back(Ref<Button>(&b.AddComponent<Button>()));
        }
        SceneObject& panel = scene->CreateObject("ItemDescription");
        group = &panel.AddComponent<CanvasGroup>();
        group->alpha = 0.0f;
        ui->itemDescriptionCanvasGroup = group;
        ui->itemNameText = &scene->CreateObject("Name", &panel).AddComponent<Text>();
        ui->itemQuantityText = &scene->CreateObject("Quantity", &panel).AddComponent<Text>();
        ui->itemIcon = &scene->CreateObject("Icon", &panel).AddComponent<Image>();
        ui->topBar = &scene->CreateObject("TopBar");
        ui->storePanel = &scene->CreateObject("StorePanel");
        root.SetActive(true);
    }

    Button& ButtonOf(UIButtons b) { return *ui->buttons[static_cast<size_t>(b)].Get(); }
    static void Show(UIButtons b, bool on, std::function<void()> fn) { FPS_Constaints::button.Raise(b, on, std::move(fn)); }

    UIManager* ui = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(UIManagerTest, ShownButtonRunsOnlyItsLatestCallbackAndHidingClearsIt)
{
    std::vector<std::string> ran;
    Button& use = ButtonOf(UIButtons::UseButton);
    use.onClick.AddWired([&] { ran.push_back("wired"); });

    Show(UIButtons::UseButton, true, [&] { ran.push_back("first"); });
    EXPECT_TRUE(use.gameObject().activeSelf());
    // Showing a button that is already visible replaces the callback instead of adding one, so the
    // click below runs the wired listener and then just this one.
    Show(UIButtons::UseButton, true, [&] { ran.push_back("second"); });
    use.onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"wired", "second"}));
    EXPECT_EQ(use.onClick.RuntimeCount(), 1u);

    // Hiding (with any callback) leaves no run-time listener but keeps the wired one.
    Show(UIButtons::UseButton, false, [&] { ran.push_back("hider"); });
    EXPECT_FALSE(use.gameObject().activeSelf());
    EXPECT_EQ(use.onClick.RuntimeCount(), 0u);
    EXPECT_EQ(use.onClick.WiredCount(), 1u);

    // Hiding a hidden button changes nothing.
    Show(UIButtons::UseButton, false, [] {});
    EXPECT_FALSE(use.gameObject().activeSelf());
    EXPECT_EQ(use.onClick.RuntimeCount(), 0u);
}

TEST_F(UIManagerTest, EachMemberAddressesTheButtonAtItsNumber)
{
    for (int i = 0; i < 7; ++i)
    {
        const auto member = static_cast<UIButtons>(i);
        int hits = 0;
        Show(member, true, [&] { ++hits; });
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(ButtonOf(static_cast<UIButtons>(j)).gameObject().activeSelf(), j == i) << EnumName(member);
        ButtonOf(member).onClick.Invoke();
        EXPECT_EQ(hits, 1) << EnumName(member);
        // Hiding drops the callback that refers to this pass's `hits` and leaves no button on for
        // the next pass, which expects exactly one to be active. An empty function is accepted
        // here.
        Show(member, false, {});
    }
}

TEST_F(UIManagerTest, ButtonEventIsIgnoredWhileTheManagerIsDisabled)
{
    // This disables the component alone; its object is not switched off.
    ui->SetEnabled(false);
    Show(UIButtons::OpenBox, true, [] {});
    EXPECT_FALSE(ButtonOf(UIButtons::OpenBox).gameObject().activeSelf());
    ui->SetEnabled(true);
    Show(UIButtons::OpenBox, true, [] {});
    EXPECT_TRUE(ButtonOf(UIButtons::OpenBox).gameObject().activeSelf());
}

TEST_F(UIManagerTest, ItemDescriptionFadesInWithContentsAndOutKeepingThem)
{
    ui->ItemDescription(true, "Apple Juice", 12, "ProductBottle");
    EXPECT_EQ(ui->itemNameText->text, "Apple Juice");
    EXPECT_EQ(ui->itemQuantityText->text, "12");
    EXPECT_EQ(ui->itemIcon->sprite, "ProductBottle");
    // The two waits bracket the fade: it is under way after 0.125 s and complete by 0.275 s.
    StepSeconds(0.125);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // A hiding call does not write its other arguments to the panel, so the old contents stay
    // readable during the fade.
    ui->ItemDescription(false, "", 0, "");
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(ui->itemNameText->text, "Apple Juice");
    EXPECT_EQ(ui->itemQuantityText->text, "12");
    EXPECT_EQ(ui->itemIcon->sprite, "ProductBottle");
}

TEST_F(UIManagerTest, OpenStoreSwapsTopBarAndStorePanel)
{
    // The third pass shows that the store opens again after a close.
    for (bool open : {true, false, true})
    {
        ui->OpenStore(open);
        EXPECT_EQ(ui->topBar->activeSelf(), !open);
        EXPECT_EQ(ui->storePanel->activeSelf(), open);
    }
}
}
