/*
 * Checks how the day's figures travel from the fields of DayStatsManager to the label texts, the
 * profit colour and the session stats save. Build makes a data manager, a game manager and the
 * statistics manager in the fixture's scene and keeps pointers to the labels it wires. A test then
 * steps a frame, sets figures, and calls SetupUI or pauses the scene. To start afresh it replaces
 * the scene and calls Build again, because the old pointers die with the old scene. Saved figures
 * outlive the scene, and the next manager reads them back.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "platform/ui/Text.h"

namespace
{
const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};

class DayStatsManagerTest : public CoreFixture
{
protected:
    /// Data manager, game manager (with `cash`), then the statistics manager with its six labels.
    void Build(float cash = 0.0f)
    {
        scene->CreateObject("DataManager").AddComponent<DataManager>();
        GameManager& game = scene->CreateObject("GameManager").AddComponent<GameManager>();
        game.playerCash = cash;
        SceneObject& obj = scene->CreateObject("DayStatsManager");
        // The object stays inactive while its labels and colours are assigned, so that whatever
        // activation sets off finds them in place.
        obj.SetActive(false);
        stats = &obj.AddComponent<DayStatsManager>();
        // Holds the addresses of the fixture's own pointers, so the loop can make one child label
        // for each and store it in the member.
        Text** labels[] = {&customers, &income, &supplies, &others, &profit, &balance};
        for (Text** l : labels) *l = &scene->CreateObject("Label", &obj).AddComponent<Text>();
        stats->customersText = customers;
        stats->incomeText = income;
        stats->suppliesText = supplies;
        stats->othersText = others;
        stats->profitText = profit;
        stats->balanceText = balance;
        stats->positiveColor = green;
        stats->negativeColor = red;
        obj.SetActive(true);
    }
    nlohmann::json StatsFile() const { return nlohmann::json::parse(SaveText(SaveFileType::SessionStats)); }

    DayStatsManager* stats = nullptr;
    Text *customers = nullptr, *income = nullptr, *supplies = nullptr, *others = nullptr, *profit = nullptr,
         *balance = nullptr;
};

TEST_F(DayStatsManagerTest, NewGameShowsZerosOnItsFirstFrame)
{
    Build();
    EXPECT_EQ(income->text, "");  // nothing shown before the first frame
    Step();
    EXPECT_EQ(customers->text, "0");
    for (Text* t : {income, supplies, others, profit}) EXPECT_EQ(t->text, "$0.00");
    EXPECT_EQ(balance->text, "0.00");
    EXPECT_EQ(profit->color, green);  // a profit of exactly 0 is not a loss
}

// The third figure row worked through: 12.5 - (20 + 7.75) = -15.25, shown as "$-15.25" with the
// sign after the dollar. The balance has no dollar sign and comes from the player's cash, not from
// the figures.
TEST_F(DayStatsManagerTest, FiguresFormatsAndProfitColour)
{
    struct Case
    {
        int customers;
        float income, supplies, other, cash;
        const char *incomeText, *suppliesText, *otherText, *profitText, *balanceText;
        bool loss;
    };
    const Case cases[] = {
        // Stock bought for 50, one parcel delivered for 80.
        {1, 80.0f, 50.0f, 0.0f, 130.0f, "$80.00", "$50.00", "$0.00", "$30.00", "130.00", false},
        {3, 12.5f, 20.0f, 7.75f, 4.5f, "$12.50", "$20.00", "$7.75", "$-15.25", "4.50", true},
        {2, 40.0f, 25.0f, 15.0f, 0.0f, "$40.00", "$25.00", "$15.00", "$0.00", "0.00", false},
        {0, 0.0f, 0.0f, 300.0f, -12.0f, "$0.00", "$0.00", "$300.00", "$-300.00", "-12.00", true},
    };
    for (const Case& c : cases)
    {
        // The old scene is destroyed before the new one is built; a plain assignment would have
        // both alive for a moment.
        scene.reset();
        scene = std::make_unique<Scene>();
        Build(c.cash);
        // The first frame runs before the figures are set, so the texts checked below come from
        // SetupUI.
        Step();
        stats->satisfiedCustomers = c.customers;
        stats->sessionIncome = c.income;
        stats->suppliesCost = c.supplies;
        stats->otherCost = c.other;
        EXPECT_FLOAT_EQ(stats->GetTotalProfit(), c.income - (c.supplies + c.other));
        stats->SetupUI();
        EXPECT_FLOAT_EQ(stats->totalProfit, c.income - (c.supplies + c.other));
        EXPECT_EQ(customers->text, std::to_string(c.customers));
        EXPECT_EQ(income->text, c.incomeText);
        EXPECT_EQ(supplies->text, c.suppliesText);
        EXPECT_EQ(others->text, c.otherText);
        EXPECT_EQ(profit->text, c.profitText);
        EXPECT_EQ(balance->text, c.balanceText);
        EXPECT_EQ(profit->color, c.loss ? red : green) << c.profitText;
    }
}

TEST_F(DayStatsManagerTest, SavesOnlyAtPauseAndRestartShowsTheSavedFigures)
{
    Build();
    Step();
    stats->satisfiedCustomers = 4;
    stats->sessionIncome = 210.5f;
    stats->suppliesCost = 60.0f;
    stats->otherCost = 100.25f;
    stats->SetupUI();
    // Taken after SetupUI, so the comparison covers Pause(false) alone: resuming must leave the
    // save as it was.
    const std::string before = SaveText(SaveFileType::SessionStats);
    scene->Pause(false);
    EXPECT_EQ(SaveText(SaveFileType::SessionStats), before);

    scene->Pause(true);
    auto file = StatsFile();
    EXPECT_EQ(file["satisfiedCustomers"], 4);
    EXPECT_FLOAT_EQ(file["totalIncome"].get<float>(), 210.5f);
    EXPECT_FLOAT_EQ(file["suppliesCost"].get<float>(), 60.0f);
    EXPECT_FLOAT_EQ(file["otherCost"].get<float>(), 100.25f);
    // 210.5 - (60 + 100.25) = 50.25.
    EXPECT_FLOAT_EQ(file["totalProfit"].get<float>(), 50.25f);

    scene.reset();
    scene = std::make_unique<Scene>();
    Build();
    // Checked before any frame is stepped: the saved figures are already loaded when Build
    // returns, while the labels are checked after the first frame.
    EXPECT_EQ(stats->satisfiedCustomers, 4);
    EXPECT_FLOAT_EQ(stats->sessionIncome, 210.5f);
    EXPECT_FLOAT_EQ(stats->suppliesCost, 60.0f);
    EXPECT_FLOAT_EQ(stats->otherCost, 100.25f);
    EXPECT_FLOAT_EQ(stats->totalProfit, 50.25f);
    Step();
    EXPECT_EQ(customers->text, "4");
    EXPECT_EQ(income->text, "$210.50");
    EXPECT_EQ(profit->text, "$50.25");
}
}
