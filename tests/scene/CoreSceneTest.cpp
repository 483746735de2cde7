/*
 * Builds the core managers and steps the scene's clock to check how they come up: in sequence
 * order, without initial records, and over a damaged player file. The managers are created
 * inactive and woken one per tenth of a second, so a case must first call Build and then step past
 * a manager's turn before it reads that manager's instance.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "scene/CoreScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SingleEntrySequencer.h"
#include "core/UIManager.h"

namespace
{
class CoreSceneTest : public CoreFixture
{
protected:
    CoreScene::Objects Build(const std::string& initialFolder)
    {
        scene->BeginLoad();
        CoreScene::Objects core = CoreScene::Build(*scene, initialFolder);
        scene->EndLoad();
        return core;
    }
};
}

TEST_F(CoreSceneTest, ManagersStartInOrderUnderStablePathsWithTheDataManagerFirst)
{
    CoreScene::Objects core = Build("");
    // Added after Build has returned, so it lands behind the three built-in managers in the
    // sequence and takes the fourth turn.
    SceneObject& later = CoreScene::AddManager(*scene, core, "LaterManager");
    const char* paths[] = {"Managers/DataManager", "Managers/UIManager", "Managers/GameManager",
                           "Managers/LaterManager"};
    ASSERT_EQ(core.sequencer->managerSequence.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SceneObject* o = scene->Find(paths[i]);
        ASSERT_NE(o, nullptr) << paths[i];
        EXPECT_EQ(core.sequencer->managerSequence[i].Get(), o) << paths[i];
        EXPECT_FALSE(o->activeSelf()) << paths[i];
    }
    EXPECT_EQ(scene->Find("Managers")->GetComponent<SingleEntrySequencer>(), core.sequencer);
    EXPECT_TRUE(log.Has("Start-up table: no line for the manager \"LaterManager\"; it starts last"));

    // One manager every tenth of a second: after 0.25 s the first two are up.
    StepSeconds(0.25);
    EXPECT_TRUE(DataManager::instance);
    EXPECT_TRUE(UIManager::instance);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_EQ(SaveFolderEntries().size(), 5u) << "the data manager wrote the save files at once";
    // 0.45 s in all, which covers the third and fourth turns at 0.3 s and 0.4 s.
    StepSeconds(0.2);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_TRUE(later.activeInHierarchy());
    EXPECT_EQ(log.Count("Game Manager Awake"), 1);
}

TEST_F(CoreSceneTest, MissingInitialRecordsAreErrorsAndTheGameStillStarts)
{
    const std::string folder = data.path + "/no-such-folder";
    Build(folder);
    int errors = 0;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error)
        {
            ++errors;
            // A position of 0 from rfind means the line starts with the prefix, so an error from
            // elsewhere fails here and is also counted.
            EXPECT_EQ(l.text.rfind("Initial records: " + folder + "/", 0), 0u) << l.text;
        }
    EXPECT_EQ(errors, 5);
    StepSeconds(0.35);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->playerCash, 0.0f) << "the record defaults stand in";
}

TEST_F(CoreSceneTest, ADamagedPlayerFileIsKeptAsideAndTheShopStartsFromTheInitialRecord)
{
    // The JSON breaks off after the comma with no closing brace, so it cannot be parsed. It is
    // written before Build so that it is there when the data manager wakes.
    WriteSave(SaveFileType::PlayerData, R"({"playerMoney":12.5,)");
    Build("");
    StepSeconds(0.35);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->playerCash, DataManager::instance->playerData.playerMoney);
    EXPECT_GT(GameManager::instance->playerCash, 0.0f) << "the shipped initial cash";
    int aside = 0;
    for (const std::string& e : SaveFolderEntries()) aside += e.rfind("PlayerData.json.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(log.Contains("Save file \"PlayerData.json\" is damaged"));
}
