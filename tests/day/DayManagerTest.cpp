/*
 * Runs working days through DayManager together with the save, shop, order, delivery and
 * statistics managers, and checks the clock, the closing, the change of day, the saved state and
 * the history chart. A test calls Build, in most cases opens the shop to start the clock, then
 * moves time either by stepping frames or by calling HourCheck or EndDay directly. Results are
 * read from the UI texts, the managers' fields, the player file and the alerts and sounds gathered
 * by HubRecorder. Restart swaps in a new scene over the same folder, so the state after it is
 * rebuilt from the save files.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "day/DayEndButton.h"
#include "day/DayHistoryChart.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "delivery/DestinationManager.h"
#include "orders/OrderManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "support/HubRecorder.h"

namespace
{
/// The managers the day clock talks to, made as the start-up sequence makes
/// them, over the fixture's data folder (kept across Restart).
class DayManagerTest : public CoreFixture
{
protected:
    // Called by the tests and not by a constructor, so that a test can first write a save file for
    // the managers to load. The UI references are filled in before DayManager is added, since it
    // shows the day, the time and, for a day already over, the day-end button.
    void Build()
    {
        scene->CreateObject("DataManager").AddComponent<DataManager>();
        ui = &scene->CreateObject("UIManager").AddComponent<UIManager>();
        ui->dayText = &scene->CreateObject("DayText").AddComponent<Text>();
        ui->timeText = &scene->CreateObject("TimeText").AddComponent<Text>();
        SceneObject& button = scene->CreateObject("DayEndButton");
        button.AddComponent<DayEndButton>().xStart = 300.0f;
        button.SetActive(false);
        ui->dayEndButton = &button;
        SceneObject& screen = scene->CreateObject("DayEndScreen");
        screen.SetActive(false);
        ui->dayEndLoading = &screen;
        game = &scene->CreateObject("GameManager").AddComponent<GameManager>();
        stats = &scene->CreateObject("DayStatsManager").AddComponent<DayStatsManager>();
        places = &scene->CreateObject("DestinationManager").AddComponent<DestinationManager>();
        orders = &scene->CreateObject("OrderManager").AddComponent<OrderManager>();
        day = &scene->CreateObject("DayManager").AddComponent<DayManager>();
        // GameManager asks through this callback before it opens the shop. The instance is tested
        // first, so the answer is false while there is no DayManager.
        game->isDayEnded = [] { return DayManager::instance && DayManager::instance->GetDayEnded(); };
        Step();
    }
    /// A new scene over the same save folder, as after quitting and starting again.
    void Restart()
    {
        // The assignment destroys the old scene with its components, and Build then points `ui`,
        // `game`, `day` and the others at the new ones. A pointer or reference that a test took
        // from the old scene is invalid from here on.
        scene = std::make_unique<Scene>();
        Build();
    }
    std::string DayLabel() const { return ui->dayText->text; }
    std::string Clock() const { return ui->timeText->text; }
    bool ButtonShown() const { return ui->dayEndButton->activeSelf(); }
    bool ScreenShown() const { return ui->dayEndLoading->activeSelf(); }
    // Parses the file afresh on each call, so it shows what is on disk now. A text that is not
    // valid JSON throws and fails the test.
    nlohmann::json PlayerFile() const { return nlohmann::json::parse(SaveText(SaveFileType::PlayerData)); }
    void OpenShop()
    {
        game->StoreStatus(true);
        Step();
    }

    // Belongs to the fixture and not to a scene, so its lists run on across Restart; tests clear
    // them or look at the last entry.
    HubRecorder hub;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
    DayStatsManager* stats = nullptr;
    DestinationManager* places = nullptr;
    OrderManager* orders = nullptr;
    DayManager* day = nullptr;
};

TEST_F(DayManagerTest, ANewGameShowsDayOneAtNineAndTheClockWaitsForTheShopToOpen)
{
    Build();
    EXPECT_EQ(DayLabel(), "Day 1");
    EXPECT_EQ(Clock(), "09 : 00 AM");
    StepSeconds(5.0);
    EXPECT_EQ(Clock(), "09 : 00 AM") << "the shop has not been opened";
    EXPECT_FALSE(day->startDayCounter);
    OpenShop();
    EXPECT_TRUE(day->startDayCounter);
    EXPECT_TRUE(game->firstOpen);
    // One game minute per second of game time at the multiplier 1.
    StepSeconds(30.0);
    // The tolerance covers the extra frame stepped in OpenShop, about 0.017 of a minute.
    EXPECT_NEAR(day->currentMinutes, 30.0f, 0.1f);
    EXPECT_EQ(Clock(), "09 : 30 AM");
}

TEST_F(DayManagerTest, TheFirstHourChangeComesAfterFiftyNineSecondsAndTheMultiplierSpeedsItUp)
{
    for (float multiplier : {1.0f, 4.0f})
    {
        SCOPED_TRACE(multiplier);
        // The old scene goes before the folder is removed, so nothing its managers may write on
        // the way out is left for Build to load.
        scene = std::make_unique<Scene>();
        std::filesystem::remove_all(DataSystem::SAVE_PATH());  // a new game each time
        Build();
        day->timeMultiplier = multiplier;
        OpenShop();
        // The two waits bracket minute 59 on the game clock: 58.8 minutes have passed after this
        // one and 59.2 after the next. At multiplier 4 that is 14.7 s and then 0.1 s more. The
        // frame from OpenShop adds at most 0.07 of a minute, which does not reach 59 early.
        StepSeconds(58.8 / multiplier);
        EXPECT_EQ(day->currentHours, 9.0f);
        StepSeconds(0.4 / multiplier);
        EXPECT_EQ(day->currentHours, 10.0f);
        EXPECT_LT(day->currentMinutes, 0.5f * multiplier);
        // This field counts the hours still to work: 12 at the start of a day, one less with each
        // hour change, and the day ends when they are used up.
        EXPECT_EQ(day->totalWorkDayHours, 11.0f);
    }
}

TEST_F(DayManagerTest, TheClockGoesFromNineInTheMorningToNineAtNightInTwelveHourChanges)
{
    Build();
    OpenShop();
    struct Case
    {
        int changes;
        const char* shown;
    };
    const Case cases[] = {{1, "10 : 00 AM"}, {2, "11 : 00 AM"}, {3, "12 : 00 PM"}, {4, "01 : 00 PM"},
                          {8, "05 : 00 PM"}, {11, "08 : 00 PM"}};
    // Carried over from case to case, because the hour changes add up: going from the case of 4 to
    // that of 8 makes four more calls, not eight.
    int done = 0;
    for (const Case& c : cases)
    {
        for (; done < c.changes; ++done) day->HourCheck();
        // No frame is stepped here, so the text has to be refreshed by hand.
        day->DisplayTime();
        EXPECT_EQ(Clock(), c.shown) << c.changes << " hour changes";
        EXPECT_FALSE(day->isDayEnded);
    }
    EXPECT_TRUE(game->isStoreOpen);
    day->HourCheck();  // the twelfth
    EXPECT_TRUE(day->isDayEnded);
    EXPECT_FALSE(day->startDayCounter);
    EXPECT_FALSE(game->isStoreOpen) << "the shop closes at the end of the working hours";
    EXPECT_FALSE(orders->isStartOrders) << "no more orders today";
    EXPECT_TRUE(ButtonShown());
    ASSERT_FALSE(hub.sounds.empty());
    EXPECT_EQ(hub.sounds.back(), SoundEffects::ShopCloseSound);
    EXPECT_TRUE(PlayerFile()["isDayOver"].get<bool>()) << "the day's end is saved at once";
    // The shop cannot be opened again until the next day.
    game->StoreStatus(true);
    EXPECT_FALSE(game->isStoreOpen);
    ASSERT_FALSE(hub.alerts.empty());
    EXPECT_EQ(hub.alerts.back(), "End Day To Progress");
}

TEST_F(DayManagerTest, TheDayEndButtonIsRefusedWhileAnOrderIsActiveOrADeliveryIsOpen)
{
    Build();
    OpenShop();
    // Ends the working hours directly, without the twelve hour changes, and brings up the button.
    day->EndDay();
    struct Case
    {
        const char* name;
        bool activeOrder, openDestination, wayBack;
        const char* alert;
    };
    // The last case shows the order of the checks: with both an order and a parcel open, the
    // order's alert is the one given. The ride back blocks the day's end even though the
    // destination list is empty.
    const Case cases[] = {
        {"an accepted order", true, false, false, "Can't End day with active orders"},
        {"a parcel still to deliver", false, true, false, "Complete Destinations To End Day"},
        {"the ride back to the shop", false, false, true, "Complete Destinations To End Day"},
        {"an order and a parcel", true, true, false, "Can't End day with active orders"},
    };
    auto address = std::make_shared<DestinationClass>();
    address->destinationName = "House 1";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An order object is present in all four cases; its isActive flag decides whether it
        // blocks the day's end.
        orders->currentActiveOrder = std::make_shared<OrderClass>();
        orders->currentActiveOrder->isActive = c.activeOrder;
        places->currentDestinations.clear();
        if (c.openDestination) places->currentDestinations.push_back(address);
        places->isFinalDestination = c.wayBack;
        // Cleared so that the count below proves exactly one alert for this refusal.
        hub.alerts.clear();
        day->StartDayEndSequence();
        ASSERT_EQ(hub.alerts.size(), 1u);
        EXPECT_EQ(hub.alerts[0], c.alert);
        EXPECT_TRUE(ButtonShown());
        EXPECT_FALSE(ScreenShown());
    }
    // With the run over the day ends: the button slides away and the screen shows.
    orders->currentActiveOrder->isActive = false;
    places->currentDestinations.clear();
    places->isFinalDestination = false;
    hub.alerts.clear();
    day->StartDayEndSequence();
    EXPECT_TRUE(hub.alerts.empty());
    EXPECT_TRUE(ScreenShown());
    // The screen is up at once, but the button stays active until its slide is over, so its state
    // is checked after some frames.
    StepSeconds(0.6);
    EXPECT_FALSE(ButtonShown()) << "switched off once it has slid out";
}

TEST_F(DayManagerTest, TheNextDayStartsClosedAtNineWithTheDayNumberOneHigherAndOrdersBackOn)
{
    Build();
    OpenShop();
    for (int i = 0; i < 12; ++i) day->HourCheck();
    day->StartDayEndSequence();
    day->NewDay();
    Step();
    EXPECT_EQ(DayLabel(), "Day 2");
    EXPECT_EQ(Clock(), "09 : 00 AM");
    EXPECT_FALSE(day->isDayEnded);
    EXPECT_FALSE(day->startDayCounter);
    // With this flag down, the next opening counts as the day's first and starts the clock. It has
    // to be saved that way too, which the restart below checks.
    EXPECT_FALSE(game->firstOpen);
    EXPECT_EQ(day->totalWorkDayHours, 12.0f);
    EXPECT_TRUE(orders->isStartOrders);
    EXPECT_TRUE(orders->newOrders.empty());
    StepSeconds(3.0);
    EXPECT_EQ(Clock(), "09 : 00 AM") << "the clock waits for the shop to open";
    const nlohmann::json file = PlayerFile();
    EXPECT_EQ(file["currentDay"], 2);
    EXPECT_FALSE(file["firstEntry"].get<bool>()) << "a restart now must start the clock at the next opening";
    Restart();
    EXPECT_FALSE(game->firstOpen);
    OpenShop();
    EXPECT_TRUE(day->startDayCounter) << "opening the shop starts the new day's clock";
    EXPECT_EQ(DayLabel(), "Day 2");
}

TEST_F(DayManagerTest, APauseMidDaySavesTheClockAndARestartResumesIt)
{
    Build();
    OpenShop();
    day->HourCheck();
    day->HourCheck();
    day->HourCheck();
    StepSeconds(20.0);
    // Copied, because Restart destroys the DayManager it is read from.
    const float minutes = day->currentMinutes;
    scene->Pause(true);
    Restart();
    EXPECT_EQ(DayLabel(), "Day 1");
    EXPECT_EQ(day->currentHours, 12.0f);
    EXPECT_EQ(day->currentTimeOfDay, DayManager::TimeOfDay::PM);
    // Build steps one frame with the resumed clock running, so the minutes may be about 0.017
    // ahead of the saved value.
    EXPECT_NEAR(day->currentMinutes, minutes, 0.05f);
    EXPECT_EQ(day->totalWorkDayHours, 9.0f);
    EXPECT_TRUE(day->startDayCounter);
    EXPECT_TRUE(game->firstOpen);
    StepSeconds(5.0);
    EXPECT_NEAR(day->currentMinutes, minutes + 5.0f, 0.1f) << "the clock runs on without opening the shop again";
}

TEST_F(DayManagerTest, ARestartAfterTheWorkingHoursShowsTheDayEndButtonAtOnce)
{
    Build();
    OpenShop();
    for (int i = 0; i < 12; ++i) day->HourCheck();
    // No pause comes before this restart: the twelfth hour change has already saved the end of the
    // day.
    Restart();
    EXPECT_TRUE(day->isDayEnded);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(game->isStoreOpen);
}

TEST_F(DayManagerTest, SavedValuesOfZeroOrLessFallBackToTheStartOfADay)
{
    // Written before Build, since the managers load it as they are created. The zero day becomes
    // 1, the zero hour 9 and the -3 working hours 12.
    WriteSave(SaveFileType::PlayerData, R"({"currentDay":0,"currentHours":0,"currentMinutes":0,"totalWorkingHours":-3})");
    Build();
    EXPECT_EQ(day->currentDay, 1);
    EXPECT_EQ(day->currentHours, 9.0f);
    EXPECT_EQ(day->totalWorkDayHours, 12.0f);
}

TEST_F(DayManagerTest, TheHistoryHoldsEachDaysOwnFiguresAcrossDaysAndRestarts)
{
    Build();
    // The lambda reaches `day` and `stats` through the fixture and reads them at each call, so it
    // still works after a Restart has replaced them.
    auto endDay = [&] {
        OpenShop();
        for (int i = 0; i < 12; ++i) day->HourCheck();
        day->StartDayEndSequence();
    };
    // Day 1: stock for 50, one parcel paid 80.
    stats->suppliesCost += 50;
    stats->satisfiedCustomers += 1;
    stats->sessionIncome += 80;
    endDay();
    day->NewDay();
    // Day 2: a parcel box lot for 10 and stock for 20, nothing delivered.
    stats->otherCost += 10;
    stats->suppliesCost += 20;
    scene->Pause(true);  // quitting mid-day: the application pause saves
    Restart();
    endDay();
    scene->Pause(true);
    Restart();
    // Taken after the last Restart, because an earlier reference would point into a destroyed
    // DataManager.
    const auto& days = DataManager::instance->dayHistory.days;
    ASSERT_EQ(days.size(), 2u);
    struct Expect
    {
        int day, customers;
        float income, supplies, other, profit;
    };
    // Profit is income less both costs: 80 - 50 - 0 = 30 for day 1 and 0 - 20 - 10 = -30 for day
    // 2. The statistics keep running totals, so day 2's supplies of 20 are the total of 70 less
    // the 50 already reached on day 1.
    const Expect expected[] = {{1, 1, 80, 50, 0, 30}, {2, 0, 0, 20, 10, -30}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(days[i].day, expected[i].day);
        EXPECT_EQ(days[i].customers, expected[i].customers);
        EXPECT_FLOAT_EQ(days[i].income, expected[i].income);
        EXPECT_FLOAT_EQ(days[i].suppliesCost, expected[i].supplies);
        EXPECT_FLOAT_EQ(days[i].otherCost, expected[i].other);
        EXPECT_FLOAT_EQ(days[i].profit, expected[i].profit);
    }
    // Ending day 2 again after the restart (its screen was never continued) replaces it.
    day->StartDayEndSequence();
    // A record with the same day number is overwritten, so ending a day twice does not add a third
    // entry.
    EXPECT_EQ(DataManager::instance->dayHistory.days.size(), 2u);
    // The statistics themselves run on over the whole game.
    EXPECT_FLOAT_EQ(stats->suppliesCost, 70.0f);
}

TEST_F(DayManagerTest, TheChartShowsTheNewestDaysWithLossesBelowTheZeroLine)
{
    Build();
    SceneObject& chartObj = scene->CreateObject("Chart");
    chartObj.AddComponent<UIRect>();
    auto& chart = chartObj.AddComponent<DayHistoryChart>();
    chart.plotHeight = 200.0f;
    SceneObject& line = scene->CreateObject("Zero", &chartObj);
    chart.zeroLine = &line.AddComponent<UIRect>();
    // One column fewer than the four days added below, so the oldest day has to drop out.
    for (int c = 0; c < 3; ++c)
    {
        SceneObject& col = scene->CreateObject("Col", &chartObj);
        col.AddComponent<UIRect>().sizeDelta = {60, 200};
        DayHistoryChart::Column column;
        column.column = &col;
        column.incomeBar = &scene->CreateObject("I", &col).AddComponent<UIRect>();
        column.costBar = &scene->CreateObject("C", &col).AddComponent<UIRect>();
        column.profitBar = &scene->CreateObject("P", &col).AddComponent<UIRect>();
        column.dayLabel = &scene->CreateObject("L", &col).AddComponent<Text>();
        chart.columns.push_back(column);
    }
    auto& days = DataManager::instance->dayHistory.days;
    for (int d = 1; d <= 4; ++d)
    {
        DayRecord r;
        r.day = d;
        // Days 1 to 3 make a profit of 150 - 50 = 100, and day 4 a loss of 50. The loss is what
        // moves the zero line up from the bottom of the plot.
        r.income = d == 4 ? 0.0f : 150.0f;
        r.suppliesCost = 50.0f;
        r.profit = r.income - r.suppliesCost;
        days.push_back(r);
    }
    chart.Refresh();
    EXPECT_EQ(chart.ShownDays(), (std::vector<int>{2, 3, 4})) << "the newest days, oldest on the left";
    // 150 up and 50 down share the 200 pixels of the plot: 1 px per dollar, the zero line 50 px up.
    const float perDollar = 200.0f / (150.0f + 50.0f);
    EXPECT_NEAR(chart.zeroLine->anchoredPosition().y, 50.0f * perDollar, 1e-3f);
    const DayHistoryChart::Column& loss = chart.columns[2];
    EXPECT_EQ(loss.dayLabel->text, "Day 4");
    // The height is the size of the loss, 50 and not -50; its direction is given by the pivot
    // alone.
    EXPECT_NEAR(loss.profitBar->sizeDelta.y, 50.0f * perDollar, 1e-3f);
    // A pivot of 1 fixes the bar's top edge, so its height extends downwards; the income bar's
    // pivot of 0 makes it grow upwards.
    EXPECT_EQ(loss.profitBar->pivot.y, 1.0f) << "a loss hangs below the line";
    EXPECT_NEAR(chart.columns[0].incomeBar->sizeDelta.y, 150.0f * perDollar, 1e-3f);
    EXPECT_EQ(chart.columns[0].incomeBar->pivot.y, 0.0f);
}
}
