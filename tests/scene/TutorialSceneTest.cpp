/*
 * Builds the core scene with the tutorial on top and checks two things: when a running tutorial
 * lets the store be opened or closed, and that a tutorial file with its named steps out of order
 * is refused. Tests that read the core or tutorial objects must call the fixture's Build first,
 * since it fills them. The store test sets the tutorial's state by hand, toggles the store through
 * GameManager and compares what the hub recorder heard and what was saved.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "core/CoreFixture.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "platform/ui/Canvas.h"
#include "scene/CoreScene.h"
#include "scene/TutorialScene.h"
#include "scene/World.h"
#include "support/HubRecorder.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSteps.h"

namespace
{
/// The shipped tutorial file with the steps at `a` and `b` swapped, written into `folder`.
std::string SwappedTutorial(const std::string& folder, size_t a, size_t b)
{
    std::ifstream in(TutorialSteps::DefaultFile());
    nlohmann::json doc = nlohmann::json::parse(in);
    // Indices count from 0, as the steps[2] in the error messages does.
    std::swap(doc["steps"][a], doc["steps"][b]);
    const std::string path = folder + "/tutorial.json";
    std::ofstream(path) << doc.dump(2);
    return path;
}

class TutorialSceneTest : public CoreFixture
{
protected:
    // The tutorial is built after the core because it takes the core's objects, and both fall
    // between BeginLoad and EndLoad. The wait afterwards lets the managers start before a test
    // looks for GameManager::instance.
    void Build(const std::string& tutorialFile = "")
    {
        scene->BeginLoad();
        core = CoreScene::Build(*scene);
        SceneObject& ui = scene->CreateObject("UI");
        ui.AddComponent<Canvas>();
        tutorial = TutorialScene::Build(*scene, core, ui, tutorialFile);
        scene->EndLoad();
        StepSeconds(0.8);  // every manager is up
    }

    CoreScene::Objects core;
    TutorialScene::Objects tutorial;
    HubRecorder hub;
};
}

TEST_F(TutorialSceneTest, TheSignCanBeUsedDuringTheTutorialOnlyAtItsStep)
{
    Build();
    GameManager* gm = GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(tutorial.tutorial, nullptr);
    struct Case
    {
        bool running;
        TutorialStep step;
        bool allowed;
        int tutorialSteps;
    };
    // The first and last cases are allowed for different reasons: at OpenShop the sign is the
    // tutorial's own step and reports one tutorial step, while with the tutorial over it works and
    // reports none.
    const Case cases[] = {
        {true, TutorialStep::OpenShop, true, 1},
        {true, TutorialStep::FirstOrder, false, 0},
        {true, TutorialStep::TrashCan, false, 0},
        {true, TutorialStep::Welcome, false, 0},
        {false, TutorialStep::FirstOrder, true, 0},  // the tutorial is over: no guard
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.step));
        // The flag reads the other way round: isTutorial is false while the tutorial is running.
        tutorial.tutorial->isTutorial = !c.running;
        tutorial.tutorial->currentTutorialStep = static_cast<int>(c.step);
        hub.Clear();
        // The store's state carries over from case to case, so each expectation is relative to the
        // state found here. A refused toggle must leave it as it was.
        const bool wasOpen = gm->isStoreOpen;
        const std::string before = SaveText(SaveFileType::PlayerData);
        gm->StoreStatus(!wasOpen);
        EXPECT_EQ(hub.Count("generateTutorialStep"), c.tutorialSteps);
        if (c.allowed)
        {
            EXPECT_TRUE(hub.alerts.empty());
            EXPECT_EQ(gm->isStoreOpen, !wasOpen);
        }
        else
        {
            EXPECT_EQ(hub.alerts, std::vector<std::string>{"Complete Tutorial First"});
            EXPECT_EQ(gm->isStoreOpen, wasOpen);
            EXPECT_TRUE(hub.sounds.empty());
            EXPECT_EQ(SaveText(SaveFileType::PlayerData), before) << "a refusal saves nothing";
        }
    }
    // Once the tutorial manager is gone, the tutorial has no say.
    tutorial.tutorial->isTutorial = false;
    // FirstOrder with the tutorial running was refused in the table above, so a toggle without an
    // alert here is due to the manager being gone.
    tutorial.tutorial->currentTutorialStep = static_cast<int>(TutorialStep::FirstOrder);
    scene->Destroy(tutorial.tutorial->gameObject());
    Step();
    hub.Clear();
    gm->StoreStatus(!gm->isStoreOpen);
    EXPECT_TRUE(hub.alerts.empty());
}

TEST_F(TutorialSceneTest, TheShippedFileHasEveryNamedStepInItsPlace)
{
    Build();
    EXPECT_TRUE(tutorial.error.empty()) << tutorial.error;
    EXPECT_FALSE(tutorial.tutorial->tutorialEvents.empty());
    EXPECT_FALSE(log.Contains("Tutorial steps:"));
}

TEST_F(TutorialSceneTest, AFileWithTwoNamedStepsSwappedIsRefusedNamingTheFileAndTheStep)
{
    // Steps 2 and 3 are Shelf and TrashCan. Exchanging them puts both out of place: the first
    // mismatch becomes the error, and the second is looked for in the log.
    Build(SwappedTutorial(data.path, 2, 3));
    EXPECT_EQ(tutorial.error,
              "Tutorial steps: tutorial.json: steps[2]: is \"Throw the carton away\" where the step Shelf "
              "(\"Fill the shelf\") belongs");
    EXPECT_TRUE(log.Contains("tutorial.json: steps[3]: is \"Fill the shelf\" where the step TrashCan "
                             "(\"Throw the carton away\") belongs"));
    EXPECT_TRUE(tutorial.tutorial->tutorialEvents.empty()) << "no step of a refused file is used";
}

TEST_F(TutorialSceneTest, TheWorldRefusesToStartWithASwappedTutorialFile)
{
    // A copy of the shipped assets whose tutorial has its first-order and buy-stock steps swapped.
    const std::filesystem::path assets = std::filesystem::path(data.path) / "assets";
    std::filesystem::copy(Assets::Folder(), assets, std::filesystem::copy_options::recursive);
    // The returned path is not needed: the swapped file replaces the copied tutorial.json, which
    // BuildWorld reaches through assetsDir.
    SwappedTutorial(assets.string(), 5, 6);
    WorldOptions o;
    o.dataDir = data.path + "/run";
    o.assetsDir = assets.string();
    std::string error;
    EXPECT_FALSE(BuildWorld(*scene, o, error));
    EXPECT_EQ(error, "Tutorial steps: tutorial.json: steps[5]: is \"Buy stock\" where the step FirstOrder "
                     "(\"First order\") belongs");
    Assets::SetFolder("");
}
