// The world's two tables, checked on the built world: the managers' start-up
// order and the canvas's draw order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"
#include "core/SingleEntrySequencer.h"
#include "platform/ui/Canvas.h"
#include "scenario/WorldFixture.h"
#include "scene/CanvasLayers.h"
#include "scene/StartupTable.h"
#include "tutorial/TutorialWaypoint.h"

namespace
{
class WorldTablesTest : public WorldFixture
{
protected:
    void Build()
    {
        scene = std::make_unique<Scene>();
        WorldOptions o;
        o.dataDir = dataDir.string();
        std::string error;
        ASSERT_TRUE(BuildWorld(*scene, o, error)) << error;
    }
    int StartupIndex(const char* manager) const { return StartupTable::IndexOf(manager); }
};
}

TEST_F(WorldTablesTest, TheSequencerSwitchesTheManagersOnInTheStartUpTablesOrder)
{
    Build();
    auto* sequencer = Find("Managers").GetComponent<SingleEntrySequencer>();
    ASSERT_NE(sequencer, nullptr);
    std::vector<std::string> order;
    for (const Ref<SceneObject>& o : sequencer->managerSequence)
    {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Path(), "Managers/" + o->name);
        order.push_back(o->name);
    }
    std::vector<std::string> table;
    for (std::string_view m : StartupTable::managers)
        if (!StartupTable::SwitchedOnByStartPanel(m)) table.emplace_back(m);
    EXPECT_EQ(order, table) << "every manager has its line, and only those; the start panel's are not in the sequence";
    for (std::string_view m : StartupTable::startPanelManagers)
    {
        EXPECT_GE(StartupIndex(std::string(m).c_str()), 0) << m << " keeps its line";
        EXPECT_FALSE(Find("Managers/" + std::string(m)).activeSelf()) << m << " waits for the start panel";
    }
}

TEST_F(WorldTablesTest, TheStartUpTableKeepsTheOrderThatLoadingNeeds)
{
    // The data manager loads the records every other manager reads at its creation.
    EXPECT_EQ(StartupIndex("DataManager"), 0);
    // The UI manager holds the labels the game manager and the day figures fill at load.
    EXPECT_LT(StartupIndex("UIManager"), StartupIndex("GameManager"));
    EXPECT_LT(StartupIndex("UIManager"), StartupIndex("DayStatsManager"));
    // The day clock shows a finished day's button at load.
    EXPECT_LT(StartupIndex("UIManager"), StartupIndex("DayManager"));
    // The store manager announces every restored shelved product to the ledger.
    EXPECT_LT(StartupIndex("InventoryManager"), StartupIndex("StoreManager"));
    // Pedestrians are released from a pool that is already built.
    EXPECT_LT(StartupIndex("PoolingManager"), StartupIndex("NpcManager"));
    for (size_t i = 0; i < StartupTable::managers.size(); ++i)
        EXPECT_EQ(StartupTable::IndexOf(StartupTable::managers[i]), static_cast<int>(i)) << "each name once";
    EXPECT_EQ(StartupTable::IndexOf("NoSuchManager"), -1);
}

TEST_F(WorldTablesTest, TheCanvasIsDrawnInTheOrderOfItsLayers)
{
    Build();
    SceneObject& ui = Find("UI");
    ASSERT_EQ(ui.transform.childCount(), static_cast<int>(CanvasLayers::entries.size()))
        << "every top-level piece has a line";
    for (int i = 0; i < ui.transform.childCount(); ++i)
        EXPECT_EQ(ui.transform.GetChild(i)->gameObject().name, CanvasLayers::entries[static_cast<size_t>(i)].name);
    for (size_t i = 1; i < CanvasLayers::entries.size(); ++i)
        EXPECT_LE(CanvasLayers::entries[i - 1].layer, CanvasLayers::entries[i].layer) << CanvasLayers::entries[i].name;
    // The shop computer's menu covers the context buttons; the tutorial, the
    // dialogs and the alert banner stay over it.
    auto at = [&](const char* name) { return Find(std::string("UI/") + name).transform.GetSiblingIndex(); };
    EXPECT_LT(at("ContextButtons"), at("StorePanel"));
    EXPECT_LT(at("StorePanel"), at("Tutorial"));
    EXPECT_LT(at("Tutorial"), at("Options"));
    EXPECT_LT(at("DayEnd"), at("Alert"));
}

TEST_F(WorldTablesTest, APieceOrManagerWithoutALineIsAnErrorAndGoesLast)
{
    scene = std::make_unique<Scene>();
    SceneObject& canvas = scene->CreateObject("UI");
    for (const char* name : {"Alert", "Stray", "TopBar", "PlayerControls"}) scene->CreateObject(name, &canvas);
    CanvasLayers::Apply(canvas);
    std::vector<std::string> order;
    for (int i = 0; i < canvas.transform.childCount(); ++i) order.push_back(canvas.transform.GetChild(i)->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"PlayerControls", "TopBar", "Alert", "Stray"}));
    EXPECT_TRUE(log.Has("Canvas layers: no layer for \"UI/Stray\"; it is drawn on top"));
}

TEST_F(WorldTablesTest, TheTutorialsFirstCartonArrowPointsAtTheStarterCartonNamedByTheTuning)
{
    Start(1.0);  // every manager is up; the welcome step runs
    FPS_Constaints::generateTutorialStep.Raise();  // the welcome screen ends the first step
    RunSeconds(0.1);
    auto* arrow = Find("UI/Tutorial/Waypoint").GetComponent<TutorialWaypoint>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->target);
    EXPECT_EQ(arrow->target->Path(), "Shop/Stock/Boxes/BlueberryYogurtBox");
}
