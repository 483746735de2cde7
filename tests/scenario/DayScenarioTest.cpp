// A working day played as a person plays it: the shop opened at the sign,
// stock bought on the computer, the hours running out on a fast clock, the
// day ended at the top bar's button, its figures and chart, the next day, and
// a restart that keeps the chart.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "WorldFixture.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayHistoryChart.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "orders/OrderManager.h"
#include "platform/ui/UIEventSystem.h"
#include "store/StoreManager.h"

namespace
{
const std::string kMenu = "UI/StorePanel";
const std::string kFigures = "UI/DayEnd/DayStats/";

class DayScenario : public WorldFixture
{
protected:
    DayScenario()
    {
        // Twelve working hours in six seconds; no ad over the screens.
        worldOptions.daySpeed = 120.0f;
        worldOptions.ads = "none";
        FPS_Constaints::newAlert.Subscribe(this, [this](std::string s) { alerts.push_back(std::move(s)); });
    }
    ~DayScenario() override { FPS_Constaints::newAlert.UnsubscribeAll(this); }

    std::string Label(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
    std::vector<std::string> alerts;
};
}

TEST_F(DayScenario, ADayIsOpenedRunsOutClosesShowsItsFiguresAndTheNextDayKeepsTheChartAfterARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":300})");
    Start(2.0);
    ASSERT_TRUE(DayManager::instance);
    EXPECT_EQ(Label("UI/TopBar/Day/Value"), "Day 1");
    EXPECT_EQ(Label("UI/TopBar/Time/Value"), "09 : 00 AM");
    RunSeconds(1.0);
    EXPECT_EQ(Label("UI/TopBar/Time/Value"), "09 : 00 AM") << "closed: the clock waits";

    OpenShop();
    ASSERT_TRUE(GameManager::instance->isStoreOpen);
    RunSeconds(1.0);
    EXPECT_EQ(DayManager::instance->currentHours, 11.0f) << "two game hours a second";

    // Stock bought on the shop computer.
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click(kMenu + "/Tabs/Stock"));
    RunSeconds(0.6);
    ASSERT_TRUE(Click(kMenu + "/Stock/Catalogue/Tiles/Blueberry Yogurt"));
    const ProductRef yogurt = StoreManager::instance->items[0];
    const float price = yogurt->minPrice * yogurt->quantity;
    ASSERT_TRUE(Click(kMenu + "/Stock/Cart/Buy"));
    ASSERT_TRUE(Click(kMenu + "/Close"));
    EXPECT_NEAR(GameManager::instance->playerCash, 300.0f - price, 1e-3f);

    // The hours run out: the shop closes by itself and the day-end button slides in.
    RunSeconds(5.5);
    EXPECT_TRUE(DayManager::instance->isDayEnded);
    EXPECT_FALSE(GameManager::instance->isStoreOpen);
    EXPECT_TRUE(GameManager::instance->closeSign->activeSelf());
    EXPECT_FALSE(GameManager::instance->openSign->activeSelf());
    EXPECT_FALSE(OrderManager::instance->isStartOrders);
    ASSERT_TRUE(Find("UI/TopBar/DayEndButton").activeInHierarchy());
    // The sign is refused until the next day.
    OpenShop();
    EXPECT_FALSE(GameManager::instance->isStoreOpen);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back(), "End Day To Progress");

    // The day ends: the screen fades in with the figures of what happened.
    ASSERT_TRUE(Click("UI/TopBar/DayEndButton"));
    RunSeconds(1.6);
    ASSERT_TRUE(Find("UI/DayEnd").activeInHierarchy());
    EXPECT_FALSE(Find("UI/TopBar/DayEndButton").activeSelf());
    EXPECT_EQ(Label(kFigures + "Customers/Value"), "0");
    EXPECT_EQ(Label(kFigures + "Income/Value"), "$0.00");
    EXPECT_EQ(Label(kFigures + "Supplies/Value"), fmt::format("${:.2f}", price));
    EXPECT_EQ(Label(kFigures + "Others/Value"), "$0.00");
    EXPECT_EQ(Label(kFigures + "Profit/Value"), fmt::format("${:.2f}", -price));
    EXPECT_EQ(Label(kFigures + "Balance/Value"), fmt::format("{:.2f}", 300.0f - price));
    DayHistoryChart* chart = Find(kFigures + "Chart").GetComponent<DayHistoryChart>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ShownDays(), std::vector<int>{1});
    EXPECT_TRUE(Find(kFigures + "Chart/Plot/Day0").activeSelf());

    // Continue: the next day waits closed at the opening hour.
    ASSERT_TRUE(Click("UI/DayEnd/Continue"));
    RunSeconds(2.0);
    EXPECT_FALSE(Find("UI/DayEnd").activeInHierarchy());
    EXPECT_EQ(Label("UI/TopBar/Day/Value"), "Day 2");
    EXPECT_EQ(Label("UI/TopBar/Time/Value"), "09 : 00 AM");
    EXPECT_FALSE(GameManager::instance->isStoreOpen);
    EXPECT_TRUE(OrderManager::instance->isStartOrders);
    RunSeconds(1.0);
    EXPECT_EQ(Label("UI/TopBar/Time/Value"), "09 : 00 AM");

    // After a restart the chart still has day 1, and the new day opens as a day does.
    scene->Pause(true);
    scene.reset();
    Start(2.0);
    EXPECT_EQ(Label("UI/TopBar/Day/Value"), "Day 2");
    const auto& days = DataManager::instance->dayHistory.days;
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, 1);
    EXPECT_NEAR(days[0].suppliesCost, price, 1e-3f);
    EXPECT_NEAR(days[0].profit, -price, 1e-3f);
    OpenShop();
    EXPECT_TRUE(GameManager::instance->isStoreOpen);
    RunSeconds(0.6);
    EXPECT_EQ(DayManager::instance->currentHours, 10.0f) << "the clock runs from the new day's opening";
}
