/*
 * Drives a tutorial manager through start-up, raises, restarts and its end, and checks the step,
 * the save file, the log and the screens. A test may first write a player save; Build then makes
 * the scene, StartUp lets the start-up wait pass, and Advance raises generateTutorialStep. The
 * order matters: the saved step is already in force when an activating Build returns, and a raise
 * before StartUp finds an empty queue. Each step's event adds to its entry in begun, which tells a
 * step that began from one that was passed over. Note that isTutorial is true once the tutorial is
 * over.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "support/HubRecorder.h"
#include "tutorial/TutorialManager.h"

namespace
{
/// A data manager, then a tutorial manager with `count` steps whose event
/// lists count their beginnings, a message banner and an arrow.
class TutorialManagerTest : public CoreFixture
{
protected:
    // Writes the save by hand, so it has to run before Build creates the managers.
    // SavePlayer(false, 3) gives {"tutorialDone":false,"savedTutorialStep":3}.
    void SavePlayer(bool done, int step)
    {
        WriteSave(SaveFileType::PlayerData, std::string(R"({"tutorialDone":)") + (done ? "true" : "false") +
                                                R"(,"savedTutorialStep":)" + std::to_string(step) + "}");
    }

    // The tutorial manager's object stays off while its banner, arrow and steps are wired, so that
    // switching it on at the end meets a complete list. With activate false it is left off, and
    // the test can alter the list first.
    void Build(int count, bool activate = true)
    {
        scene->CreateObject("DataManager").AddComponent<DataManager>();
        SceneObject& obj = scene->CreateObject("TutorialManager");
        obj.SetActive(false);
        tutorial = &obj.AddComponent<TutorialManager>();

        SceneObject& bannerObj = scene->CreateObject("Message");
        bannerObj.SetActive(false);
        banner = &bannerObj.AddComponent<TutorialMessage>();
        label = &scene->CreateObject("Text", &bannerObj).AddComponent<Text>();
        banner->tutorialDescriptionTxt = label;
        tutorial->tutorialMessage = banner;

        SceneObject& arrowRoot = scene->CreateObject("Waypoint");
        arrow = &arrowRoot.AddComponent<TutorialWaypoint>();
        arrowObj = &scene->CreateObject("Arrow", &arrowRoot);
        arrowObj->SetActive(false);
        arrow->arrowObjectTransform = arrowObj;
        tutorial->tutorialWaypoint = arrow;

        target = &scene->CreateObject("Target");
        target->transform.SetPosition({3.0f, 0.0f, 4.0f});
        begun.assign(static_cast<size_t>(count), 0);
        // Messages go to odd steps and arrows to multiples of three, which covers each
        // combination: step 0 has an arrow, 1 a message, 2 neither and 3 both.
        for (int i = 0; i < count; ++i)
        {
            auto step = std::make_shared<TutorialEventClass>();
            step->tutorialName = "step " + std::to_string(i);
            step->tutorialStep = 99;  // overwritten with the position
            step->turnOnMessage = i % 2 == 1;
            step->tutorialDescription = "Do thing " + std::to_string(i);
            step->hasWaypoint = i % 3 == 0;
            step->waypointTarget = target;
            step->waypointOffset = {0.0f, static_cast<float>(i), 0.0f};
            step->tutorialEvent.AddWired([this, i] { ++begun[static_cast<size_t>(i)]; });
            tutorial->tutorialEvents.push_back(step);
        }
        if (activate) obj.SetActive(true);
    }

    // Parses the file again on each call, so the checks see what was really saved and not the
    // manager's memory.
    nlohmann::json PlayerFile() const { return nlohmann::json::parse(SaveText(SaveFileType::PlayerData)); }
    int SavedStep() const { return PlayerFile()["savedTutorialStep"].get<int>(); }
    void Advance() { FPS_Constaints::generateTutorialStep.Raise(); }
    /// Steps past the start-up wait.
    void StartUp() { StepSeconds(0.15); }

    // Build sets these pointers into the scene. A test that replaces the scene must call Build
    // again before using them.
    TutorialManager* tutorial = nullptr;
    TutorialMessage* banner = nullptr;
    Text* label = nullptr;
    TutorialWaypoint* arrow = nullptr;
    SceneObject* arrowObj = nullptr;
    SceneObject* target = nullptr;
    std::vector<int> begun;
};

// At 1/60 s a frame, 0.08 s is 5 frames and 0.05 s adds 3, so the wait must end between about
// 0.083 s and 0.133 s. IsRunning and IsAt have to answer correctly before that, while no step has
// begun.
TEST_F(TutorialManagerTest, NewGameBeginsStepZeroAfterTheStartUpWaitWithItsGuardsAlreadyOn)
{
    Build(5);
    EXPECT_TRUE(log.Has("Loaded"));
    EXPECT_TRUE(TutorialManager::IsRunning());
    EXPECT_TRUE(TutorialManager::IsAt(TutorialStep::Welcome));
    StepSeconds(0.08);
    EXPECT_EQ(begun[0], 0);
    EXPECT_FALSE(log.Has("Generating tutorial step"));

    StepSeconds(0.05);
    EXPECT_EQ(begun[0], 1);
    EXPECT_EQ(tutorial->currentTutorialStep, 0);
    EXPECT_EQ(SavedStep(), 0);
    EXPECT_EQ(PlayerFile()["tutorialDone"], false);
    // Step 0 has an arrow (offset 0) and no message.
    EXPECT_TRUE(arrowObj->activeSelf());
    EXPECT_EQ(arrow->TargetPoint(), glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_FALSE(banner->gameObject().activeSelf());
    // Five steps less the one that has begun.
    EXPECT_EQ(tutorial->QueuedSteps(), 4u);
}

// Steps 2 and 4 have neither screen, so they also show that the message of step 1 and both screens
// of step 3 are put away again. The raise has its full effect before it returns: no frame runs
// between Advance and the checks.
TEST_F(TutorialManagerTest, EachRaiseBeginsAndSavesTheNextStepWithItsScreens)
{
    Build(5);
    StartUp();
    for (int step = 1; step <= 4; ++step)
    {
        Advance();
        EXPECT_EQ(tutorial->currentTutorialStep, step);
        EXPECT_EQ(SavedStep(), step);
        EXPECT_EQ(begun[static_cast<size_t>(step)], 1);
        EXPECT_EQ(tutorial->currentTutorialEvent->tutorialStep, step);
        const bool message = step % 2 == 1, waypoint = step % 3 == 0;
        EXPECT_EQ(banner->gameObject().activeSelf(), message) << step;
        if (message) { EXPECT_EQ(label->text, "Do thing " + std::to_string(step)); }
        EXPECT_EQ(arrowObj->activeSelf(), waypoint) << step;
        EXPECT_EQ(arrow->isStart, waypoint) << step;
        // The target stands at (3, 0, 4) and the offset is (0, step, 0), so step 3 points at (3,
        // 3, 4).
        if (waypoint) { EXPECT_EQ(arrow->TargetPoint(), glm::vec3(3.0f, static_cast<float>(step), 4.0f)); }
    }
    // Step 0 began in StartUp and the other four by one raise each; none began twice.
    EXPECT_EQ(begun, (std::vector<int>{1, 1, 1, 1, 1}));
}

// With 3 saved out of 6, steps 0 to 2 are dropped without running their events, step 3 begins, and
// 4 and 5 stay queued. The saved step already counts before the start-up wait is over.
TEST_F(TutorialManagerTest, RestartBeginsTheSavedStepAgainWithoutReplayingEarlierOnes)
{
    SavePlayer(false, 3);
    Build(6);
    EXPECT_TRUE(TutorialManager::IsAt(TutorialStep::TrashCan));
    StartUp();
    EXPECT_EQ(begun, (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(tutorial->currentTutorialStep, 3);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(label->text, "Do thing 3");
    EXPECT_TRUE(arrowObj->activeSelf());
    EXPECT_EQ(tutorial->QueuedSteps(), 2u);
    Advance();
    EXPECT_EQ(tutorial->currentTutorialStep, 4);
}

TEST_F(TutorialManagerTest, EndRulesAtTheLastTwoSteps)
{
    constexpr int n = 5;
    struct Case
    {
        int savedStep;
        int stepAfterRaise;
        bool overAfterRaise;
    };
    // The raise while n − 2 is current begins n − 1; the raise while n − 1 is current ends the tutorial.
    const Case cases[] = {{n - 2, n - 1, false}, {n - 1, n - 1, true}};
    for (const Case& c : cases)
    {
        // The old scene is destroyed first; assigning alone would construct the new one while the
        // old one still lived.
        scene.reset();
        scene = std::make_unique<Scene>();
        // Overwrites the progress the previous case saved. The case's step is then reached by
        // raises and not loaded, because a saved last step ends the tutorial at start-up. With n =
        // 5, the first case raises three times to reach 3 and the second four times to reach 4.
        SavePlayer(false, 0);
        Build(n);
        StartUp();
        for (int i = 0; i < c.savedStep; ++i) Advance();
        ASSERT_EQ(tutorial->currentTutorialStep, c.savedStep);
        const std::string before = SaveText(SaveFileType::PlayerData);
        // Cleared so that "tutorial: True" can come from the raise under test alone.
        log.Clear();
        Advance();
        EXPECT_EQ(tutorial->currentTutorialStep, c.stepAfterRaise) << c.savedStep;
        EXPECT_EQ(tutorial->isTutorial, c.overAfterRaise) << c.savedStep;
        EXPECT_EQ(TutorialManager::IsRunning(), !c.overAfterRaise) << c.savedStep;
        EXPECT_EQ(log.Has("tutorial: True"), c.overAfterRaise) << c.savedStep;
        if (c.overAfterRaise)
            EXPECT_EQ(SaveText(SaveFileType::PlayerData), before);  // the end is not saved
        else
            EXPECT_EQ(SavedStep(), c.stepAfterRaise);
    }
}

// Step 4 is the last of five. Loading it ends the tutorial when the start-up wait is over, and the
// zero in begun[4] shows that its event did not run.
TEST_F(TutorialManagerTest, SavedLastStepEndsTheTutorialAtStartWithoutShowingIt)
{
    SavePlayer(false, 4);
    Build(5);
    EXPECT_TRUE(TutorialManager::IsRunning());  // until the start-up wait ends
    StartUp();
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_FALSE(TutorialManager::IsRunning());
    EXPECT_EQ(begun[4], 0);
    EXPECT_TRUE(log.Has("tutorial: True"));
}

// The save says done at step 2. A raise then reports the end in the log again but must not move
// the step, begin anything or touch the file.
TEST_F(TutorialManagerTest, RaiseWhenOverChangesNothingAndSavesNothing)
{
    SavePlayer(true, 2);
    Build(5);
    StartUp();
    const std::string before = SaveText(SaveFileType::PlayerData);
    log.Clear();
    Advance();
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_EQ(tutorial->currentTutorialStep, 2);
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), before);
    EXPECT_TRUE(log.Has("tutorial: True"));
    EXPECT_FALSE(log.Has("Generating tutorial step"));
    EXPECT_EQ(begun, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(TutorialManagerTest, QueueFaultsLeaveTheStepWhereItIs)
{
    // A raise before the start-up routine has built the queue.
    Build(4);
    // No StartUp here on purpose: the raise finds no queue, so step 0 stays current and has not
    // begun.
    Advance();
    EXPECT_TRUE(log.Has("TutorialEventQueue is empty!"));
    EXPECT_EQ(tutorial->currentTutorialStep, 0);
    EXPECT_EQ(begun[0], 0);

    // A missing record in the list.
    scene.reset();
    scene = std::make_unique<Scene>();
    log.Clear();
    Build(4, false);
    // The list has to be damaged before the manager is switched on, hence Build with activate
    // false.
    tutorial->tutorialEvents[2] = nullptr;
    tutorial->gameObject().SetActive(true);
    StartUp();
    Advance();
    ASSERT_EQ(tutorial->currentTutorialStep, 1);
    // Step 1 has no arrow of its own, so one is put up by hand to show that the failed raise takes
    // it down.
    arrow->SetWaypoint(target->transform, {});
    Advance();
    EXPECT_TRUE(log.Has("No More Tutorials"));
    EXPECT_EQ(tutorial->currentTutorialStep, 1);
    EXPECT_FALSE(arrowObj->activeSelf());  // the arrow was taken down first
    // The failed raise used up the empty record, so the next one reaches step 3. The step number
    // is the position in the list, not a count of steps begun: it goes from 1 to 3.
    Advance();
    EXPECT_EQ(tutorial->currentTutorialStep, 3);
}

// With no steps there is nothing to wait for, so start-up itself ends the tutorial instead of
// leaving it running for good.
TEST_F(TutorialManagerTest, EmptyListEndsTheTutorialAtStartUp)
{
    Build(0);
    StartUp();
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_TRUE(log.Has("tutorial: True"));
}

// Eight steps keep step 4 clear of the end rules; in a list of five it would be the last one, and
// the raise would end the tutorial. At step 3 the sign is refused with an alert. At step 4 it
// opens the store and moves the tutorial to step 5.
TEST_F(TutorialManagerTest, StoreSignIsGatedToStepFourAndAdvancesTheTutorial)
{
    SavePlayer(false, 3);
    Build(8);
    GameManager& game = scene->CreateObject("GameManager").AddComponent<GameManager>();
    game.tutorialAllowsSign = &TutorialManager::AllowsSign;  // as the tutorial's builder wires it
    HubRecorder hub;
    std::vector<std::string>& alerts = hub.alerts;
    StartUp();

    game.StoreStatus(true);
    EXPECT_EQ(alerts, std::vector<std::string>{"Complete Tutorial First"});
    EXPECT_FALSE(game.isStoreOpen);

    Advance();  // step 4
    game.StoreStatus(true);
    EXPECT_TRUE(game.isStoreOpen);
    EXPECT_EQ(tutorial->currentTutorialStep, 5);
    // Still the one alert from the refusal: opening at step 4 adds none.
    EXPECT_EQ(alerts.size(), 1u);
}

// Both static queries must answer false when no manager exists, and the sign hook is left unset.
// The store then opens at once, without an alert.
TEST_F(TutorialManagerTest, WithoutTutorialManagerNoTutorialRuleApplies)
{
    scene->CreateObject("DataManager").AddComponent<DataManager>();
    GameManager& game = scene->CreateObject("GameManager").AddComponent<GameManager>();
    HubRecorder hub;
    std::vector<std::string>& alerts = hub.alerts;
    Step();
    EXPECT_FALSE(TutorialManager::IsRunning());
    EXPECT_FALSE(TutorialManager::IsAt(TutorialStep::Welcome));
    game.StoreStatus(true);
    EXPECT_TRUE(game.isStoreOpen);
    EXPECT_TRUE(alerts.empty());
}
}
