// The shop computer's tabs, the selector, the tutorial's tab rules, and the
// badges of the panels and of the heads-up shop button.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shop/ShopButton.h"
#include "shop/StoreUI.h"
#include "shop/StoreUpgradesPanel.h"

namespace
{
// Adds a menu whose panels are empty objects, so that its tests see the tab switching and nothing
// of the panels' contents.
class StoreUITest : public ShopFixture
{
protected:
    // The menu is returned switched off, so a test can still choose the starting tab before the
    // first frame opens it.
    StoreUI& MakeMenu(int tabs = 4)
    {
        auto& menu = scene->CreateObject("Menu");
        menu.SetActive(false);
        auto& ui = menu.AddComponent<StoreUI>();
        for (int i = 0; i < tabs; ++i)
        {
            PanelClass p;
            p.panelName = "Tab" + std::to_string(i);
            auto& b = scene->CreateObject(p.panelName, &menu);
            // The Image sits on the button's own object, which is where Sprite() looks for the
            // tab's current picture.
            b.AddComponent<Image>();
            p.panelButton = Ref<Button>(&b.AddComponent<Button>());
            p.selectedTextSprite = "On";
            p.deSelectedTextSprite = "Off";
            // Offsets are 0, 100, 200 and so on, so the selector's x tells which tab it stands at.
            p.selectorOffset = 100.0f * static_cast<float>(i);
            auto& panel = scene->CreateObject("Panel" + std::to_string(i), &menu);
            panel.SetActive(false);
            p.panelObject = Ref<SceneObject>(&panel);
            ui.panels.push_back(p);
        }
        ui.selectorTransform = Ref<SceneObject>(&scene->CreateObject("Selector", &menu));
        ui.tutorialStep7.AddWired([this] { ++step7; });
        return ui;
    }
    static bool Shown(const StoreUI& ui, int i) { return ui.panels[static_cast<size_t>(i)].panelObject->activeSelf(); }
    static std::string Sprite(const StoreUI& ui, int i)
    {
        return ui.panels[static_cast<size_t>(i)].panelButton->GetComponent<Image>()->sprite;
    }
    // Counts the calls of the menu's tutorialStep7 hook.
    int step7 = 0;
};

TEST_F(StoreUITest, TheFirstFrameOpensTheAuthoredTabAndATabSwitchMovesTheSelector)
{
    StoreUI& ui = MakeMenu();
    // Not the first tab, so the test shows that the menu reads this field rather than opening tab
    // 0.
    ui.currentPanelIndex = 2;
    ui.gameObject().SetActive(true);
    Step();
    EXPECT_TRUE(Shown(ui, 2));
    EXPECT_EQ(Sprite(ui, 2), "On");
    ui.OpenPanel(1);
    EXPECT_FALSE(Shown(ui, 2));
    EXPECT_EQ(Sprite(ui, 2), "Off");
    EXPECT_TRUE(Shown(ui, 1));
    EXPECT_EQ(Sprite(ui, 1), "On");
    EXPECT_EQ(ui.currentPanelIndex, 1);
    // The selector takes kSelectorSeconds to arrive; the extra 0.05 s makes sure the move is over.
    // Tab 1 has the offset 100.
    StepSeconds(StoreUI::kSelectorSeconds + 0.05);
    EXPECT_FLOAT_EQ(ui.selectorTransform->transform.localPosition().x, 100.0f);
    EXPECT_EQ(step7, 0) << "no tutorial, no tutorial hook";
}

// One row of the table: with tab 0 open and the tutorial at step, a request for tab either
// succeeds or is refused.
struct TabCase
{
    int step;
    int tab;
    bool opens;
};

class StoreUITabTest : public StoreUITest, public ::testing::WithParamInterface<TabCase>
{
};

// A refusal must leave tab 0 current and shown and raise exactly one alert; an allowed switch
// raises none.
TEST_P(StoreUITabTest, TheBuyingStepsOpenOnlyTheirOwnTab)
{
    const TabCase c = GetParam();
    StoreUI& ui = MakeMenu();
    ui.gameObject().SetActive(true);
    Step();  // tab 0 opens before the tutorial is there
    SetTutorialStep(c.step);
    alerts.clear();
    ui.OpenPanel(c.tab);
    EXPECT_EQ(ui.currentPanelIndex, c.opens ? c.tab : 0);
    EXPECT_TRUE(Shown(ui, ui.currentPanelIndex));
    // Tab 0 is left out because it is open from the start: in the row for step 6 and tab 0 the
    // request is refused, yet the tab is still shown.
    if (c.tab != 0)
    {
        EXPECT_EQ(Shown(ui, c.tab), c.opens);
    }
    const std::vector<std::string> refused{"Place a New Order to Progress"};
    EXPECT_EQ(alerts, c.opens ? std::vector<std::string>{} : refused);
    // The hook runs only when step 6 opens its own tab, number 1.
    EXPECT_EQ(step7, c.step == 6 && c.tab == 1 ? 1 : 0);
}

// Step 5 accepts tab 0 and step 6 accepts tab 1. The rows for steps 4 and 7 show that other tabs
// open freely on either side of them.
INSTANTIATE_TEST_SUITE_P(Steps, StoreUITabTest,
                         ::testing::Values(TabCase{5, 0, true}, TabCase{5, 1, false}, TabCase{5, 3, false},
                                           TabCase{6, 1, true}, TabCase{6, 0, false}, TabCase{6, 2, false},
                                           TabCase{4, 3, true}, TabCase{7, 2, true}),
                         [](const ::testing::TestParamInfo<TabCase>& i) {
                             // Gives names such as Step5Tab0. Both numbers are needed, because
                             // steps repeat and test names must be unique.
                             return "Step" + std::to_string(i.param.step) + "Tab" + std::to_string(i.param.tab);
                         });

TEST_F(StoreUITest, ThePanelsBadgesLightTheShopButtonUntilEveryPanelHasBeenSeen)
{
    auto& hud = scene->CreateObject("ShopButton");
    // Kept off until its list of badges is filled, so that its first frame already finds both.
    hud.SetActive(false);
    auto& button = hud.AddComponent<ShopButton>();
    auto& shopBadge = scene->CreateObject("Badge", &hud);
    shopBadge.SetActive(false);
    button.shopInfoIcon = Ref<SceneObject>(&shopBadge);
    ItemPanel& stock = MakePanel(true, {yogurt});
    SceneObject* stockBadge = badge;
    auto& upgrades = scene->CreateObject("Upgrades");
    upgrades.SetActive(false);
    auto& upgradesBadge = scene->CreateObject("UpgradesBadge");
    upgrades.AddComponent<StoreUpgradesPanel>().storeUpgradesInfoIcon = Ref<SceneObject>(&upgradesBadge);
    // The shop button's badge depends on these two: it is lit while a panel behind one of them has
    // not been seen.
    button.otherInfoIcons = {Ref<SceneObject>(stockBadge), Ref<SceneObject>(&upgradesBadge)};
    hud.SetActive(true);
    Step();
    EXPECT_TRUE(shopBadge.activeSelf()) << "unseen panels light the button";

    // Opening the shop puts the button's badge out although both panels are still unseen. Showing
    // the stock panel then lights it again, because the upgrades badge is left.
    button.Opened();
    EXPECT_FALSE(shopBadge.activeSelf());
    Show(stock);
    EXPECT_TRUE(shopBadge.activeSelf()) << "the upgrades panel is still unseen";
    EXPECT_FALSE(stockBadge->activeSelf());
    button.Opened();
    // No frame is run after this, so the panel has to clear its badge and store its flag during
    // the activation itself.
    upgrades.SetActive(true);
    EXPECT_FALSE(upgradesBadge.activeSelf());
    EXPECT_EQ(StoredSettings::GetInt("StoreUpgradesInfo"), 1);
    EXPECT_EQ(StoredSettings::GetInt("ItemInfo"), 1);
    EXPECT_FALSE(shopBadge.activeSelf()) << "every panel seen: the badge stays off";
    // This event lights the badge even though both panels are already stored as seen.
    FPS_Constaints::turnOnShopInfo.Raise();
    EXPECT_TRUE(shopBadge.activeSelf()) << "a new order lights it again";
}
}
