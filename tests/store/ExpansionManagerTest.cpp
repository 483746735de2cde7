// Store expansion: tiers bought with cash, the walls moved by whole steps,
// the indices kept in the player file, the panel's labels, and the shop
// shell that follows the walls.
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "store/ExpansionManager.h"
#include "store/ExpansionShell.h"

namespace
{
class ExpansionTest : public StockFixture
{
protected:
    ExpansionTest() { Boot(); }

    // Builds the world anew for the constructor and again for Restart2. The Expansion object is
    // kept inactive while its fields are filled, so the manager comes alive with its limit, tiers,
    // walls and texts already in place.
    void Boot()
    {
        StartManagers();
        game = &scene->CreateObject("Game").AddComponent<GameManager>();
        stats = &scene->CreateObject("Stats").AddComponent<DayStatsManager>();
        wallX = &scene->CreateObject("WallX");
        wallX->transform.SetLocalPosition({6, 1.5f, 0});
        wallZ = &scene->CreateObject("WallZ");
        wallZ->transform.SetLocalPosition({0, 1.5f, 5});
        auto& o = scene->CreateObject("Expansion");
        o.SetActive(false);
        x = &o.AddComponent<ExpansionManager>();
        // A limit of 3 goes with two tiers: once both are bought the index stands at 2 and nothing
        // is left to sell.
        x->expansionLimit = 3;
        x->wallSmoothing = 0.5f;
        x->expansions = {{"First", 500.0f, WallAxisChange::ChangeX}, {"Second", 750.0f, WallAxisChange::ChangeX}};
        x->walls.resize(2);
        x->walls[0].expansionRate = 2.0f;
        x->walls[0].wall = Ref<SceneObject>(wallX);
        x->walls[1].expansionRate = 1.5f;
        x->walls[1].wall = Ref<SceneObject>(wallZ);
        x->tierText = Ref<Text>(&scene->CreateObject("Tier").AddComponent<Text>());
        x->priceText = Ref<Text>(&scene->CreateObject("Price").AddComponent<Text>());
        x->buyButton = Ref<Button>(&scene->CreateObject("Buy").AddComponent<Button>());
        for (int i = 0; i < 2; ++i) x->tierStateTexts.emplace_back(&scene->CreateObject("State").AddComponent<Text>());
        o.SetActive(true);
        // Longer than the 0.5 s of wallSmoothing, so a wall move begun at start-up has ended
        // before a test reads a position.
        StepSeconds(0.6);
    }
    // Pauses before the restart, as an app does when it leaves the foreground. Boot then assigns
    // the pointers again, because the objects they named belong to the run before.
    void Restart2()
    {
        scene->Pause(true);
        Restart();
        Boot();
    }

    GameManager* game = nullptr;
    DayStatsManager* stats = nullptr;
    SceneObject* wallX = nullptr;
    SceneObject* wallZ = nullptr;
    ExpansionManager* x = nullptr;
};

TEST_F(ExpansionTest, WithALimitOfThreeTwoTiersSellAndThenThePanelShowsTheMaximum)
{
    EXPECT_EQ(x->tierText->text, "First\nExpansion");
    EXPECT_EQ(x->priceText->text, "Buy Upgrade for\n$500");
    auto states = [&] { return std::vector<std::string>{x->tierStateTexts[0]->text, x->tierStateTexts[1]->text}; };
    EXPECT_EQ(states(), (std::vector<std::string>{"Next", ""}));
    // Exactly the two prices, 500 + 750. The first purchase leaves 750, so the second one is made
    // with cash equal to its price.
    game->playerCash = 1250.0f;
    x->ExpandWalls();
    EXPECT_EQ(states(), (std::vector<std::string>{"Bought", "Next"}));
    EXPECT_FLOAT_EQ(game->playerCash, 750.0f);
    EXPECT_FLOAT_EQ(stats->otherCost, 500.0f);
    EXPECT_EQ(x->priceText->text, "Buy Upgrade for\n$750");
    x->ExpandWalls();
    EXPECT_FLOAT_EQ(game->playerCash, 0.0f) << "cash equal to the price is enough";
    EXPECT_EQ(x->tierText->text, "Tier. Max\nExpansion");
    EXPECT_EQ(x->priceText->text, "Fully Bought");
    EXPECT_FALSE(x->buyButton->interactable);
    EXPECT_EQ(states(), (std::vector<std::string>{"Bought", "Bought"}));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(wallX->transform.localPosition().x, 6.0f + 2 * 2.0f) << "two x tiers: two steps";
    EXPECT_FLOAT_EQ(wallZ->transform.localPosition().z, 5.0f) << "the z wall stays";

    Restart2();
    // Boot puts the x wall at 6 again, so the 10 expected below can only come from the kept index:
    // 6 + 2 steps of 2.
    EXPECT_EQ(x->wallAIndex, 2);
    EXPECT_FLOAT_EQ(wallX->transform.localPosition().x, 10.0f) << "a restart puts the wall back where it was";
    EXPECT_EQ(x->priceText->text, "Fully Bought");
}

TEST_F(ExpansionTest, AZTierMovesOnlyTheZWallAlongItsZ)
{
    // Changing the tier after start-up works because its axis is looked up when it is bought.
    x->expansions[0].wallAxisChange = WallAxisChange::ChangeZ;
    game->playerCash = 500.0f;
    x->ExpandWalls();
    // Half of the 0.5 s smoothing time. With the 0.35 s further down the total is 0.6 s, past the
    // end of the move, and the wall rests at 5 + 1.5 = 6.5.
    StepSeconds(0.25);
    const float midway = wallZ->transform.localPosition().z;
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, 6.5f) << "the wall moves over the smoothing time";
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(wallZ->transform.localPosition().z, 6.5f);
    EXPECT_FLOAT_EQ(wallZ->transform.localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(wallX->transform.localPosition().x, 6.0f);
    // The two axes are counted apart: a z tier raises index B and leaves index A, which counts the
    // x tiers, at 0.
    EXPECT_EQ(DataManager::instance->playerData.expansionIndexB, 1);
    EXPECT_EQ(DataManager::instance->playerData.expansionIndexA, 0);
}

TEST_F(ExpansionTest, ShortCashIsRefusedAndNothingChanges)
{
    // One cent under the first price of 500, so the refusal is tested right at its edge.
    game->playerCash = 499.99f;
    x->ExpandWalls();
    EXPECT_EQ(alerts, std::vector<std::string>{"You do not have enough CASH to expand."});
    EXPECT_FLOAT_EQ(game->playerCash, 499.99f);
    EXPECT_EQ(x->wallAIndex, 0);
    EXPECT_EQ(x->currentIndex, 0);
    EXPECT_FLOAT_EQ(stats->otherCost, 0.0f);
}

TEST_F(ExpansionTest, TheShellStretchesAndFollowsTheWalls)
{
    auto& floor = scene->CreateObject("Floor");
    floor.transform.SetLocalScale({12, 0.15f, 10});
    auto& band = scene->CreateObject("Band");
    band.transform.SetLocalPosition({0, 2.6f, 4.99f});
    band.transform.SetLocalScale({12, 0.25f, 0.02f});
    auto& lamp = scene->CreateObject("Lamp");
    lamp.transform.SetLocalPosition({3, 3, -3});
    auto& o = scene->CreateObject("Shell");
    o.SetActive(false);
    auto& shell = o.AddComponent<ExpansionShell>();
    shell.wallX = Ref<SceneObject>(wallX);
    shell.wallZ = Ref<SceneObject>(wallZ);
    ExpansionShell::Part f{Ref<SceneObject>(&floor)};
    f.stretchX = f.stretchZ = true;
    ExpansionShell::Part b{Ref<SceneObject>(&band)};
    b.stretchX = b.followZ = true;
    ExpansionShell::Part l{Ref<SceneObject>(&lamp)};
    l.centreX = l.centreZ = true;
    shell.parts = {f, b, l};
    // The shell must wake before the walls move: their places at this moment, x 6 and z 5, are the
    // start from which it measures later shifts.
    o.SetActive(true);
    wallX->transform.SetLocalPosition({8, 1.5f, 0});
    wallZ->transform.SetLocalPosition({0, 1.5f, 6.5f});
    Step();
    // The walls moved by 2 and 1.5, so the floor grows from 12 to 14 and from 10 to 11.5. Its
    // centre shifts by half of that, 1 and 0.75, which keeps the far edge still: -6 before, and 1
    // - 7 = -6 after.
    EXPECT_EQ(floor.transform.localScale(), glm::vec3(14, 0.15f, 11.5f));
    EXPECT_EQ(floor.transform.localPosition(), glm::vec3(1, 0, 0.75f));
    EXPECT_EQ(band.transform.localScale(), glm::vec3(14, 0.25f, 0.02f));
    // A following part takes the whole shift, 4.99 + 1.5 = 6.49, and keeps its thickness, while
    // its stretched x axis behaves like the floor's.
    EXPECT_EQ(band.transform.localPosition(), glm::vec3(1, 2.6f, 6.49f));
    // A centred part moves by half the shift and is not scaled: 3 + 1 = 4 and -3 + 0.75 = -2.25.
    EXPECT_EQ(lamp.transform.localPosition(), glm::vec3(4, 3, -2.25f));
}
}
