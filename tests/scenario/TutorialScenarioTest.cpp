// The tutorial played by input in the whole authored world: the welcome card,
// the controls screen, the first carton, the shelf, the trash can and the
// sign, with the arrow showing the way at every step; its screens' faults
// (a step skipped, a routine on a switched-off screen) stay mended; and the
// end of the tutorial is saved.
#include <cmath>
#include <string>
#include <vector>

#include "TutorialPlay.h"
#include "scene/FrontEndTuning.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "player/FPS_CameraSetup.h"
#include "store/ProductBox.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialWaypoint.h"

namespace
{
class TutorialScenario : public TutorialPlay
{
};
}

TEST_F(TutorialScenario, PlayedByInputFromTheWelcomeCardToTheOpenShopWithTheArrowShowingTheWay)
{
    Start(1.5);
    ASSERT_EQ(Step(), 0);
    EXPECT_FALSE(Find(kArrow).activeInHierarchy()) << "the welcome step has no arrow";
    PassTheWelcomeScreen();
    ASSERT_EQ(Step(), 1);

    // Step 1: the arrow stands on the starter carton when it is in view, and
    // turns into a turn-around cue at the side when the carton is behind.
    const glm::vec3 carton = Find(kCarton).transform.position();
    Place({carton.x - 2.5f, 0.2f, carton.z});
    LookAt(carton);
    ExpectArrowOnItsTarget();
    TurnAround();
    EXPECT_EQ(Arrow().cue(), TutorialWaypoint::Cue::TurnAround);
    const glm::vec2 screen = Canvas::ScreenSize();
    const float x = UIRect::ScreenRectOf(Find(kArrow)).Center().x;
    EXPECT_TRUE(x < 80.0f || x > screen.x - 80.0f) << "at a side edge: " << x;
    const int pieces = Find(kCarton).GetComponent<ProductBox>()->quantity;
    Use(kCarton, {-1.2f, 0, 0});
    RunSeconds(0.5);
    ASSERT_EQ(Step(), 2);

    // Step 2: the arrow goes to the shelf; off to one side it waits at the screen's edge.
    ASSERT_TRUE(Find(kArrow).activeInHierarchy());
    const glm::vec3 unit = Find(kUnit).transform.position();
    Place({unit.x, 0.2f, unit.z - 1.4f});
    LookAt(Arrow().TargetPoint());
    ExpectArrowOnItsTarget();
    {
        // Turned 65 degrees to the right: the place is ahead but off the screen's left side.
        auto* look = Find("Player").GetComponent<FPS_CameraSetup>();
        look->yInput += 65.0f;
        RunSeconds(0.5);
        EXPECT_EQ(Arrow().cue(), TutorialWaypoint::Cue::Edge);
        const float edgeX = UIRect::ScreenRectOf(Find(kArrow)).Center().x;
        EXPECT_LT(edgeX, 80.0f) << "at the left edge, pointing left";
        EXPECT_EQ(Arrow().wayPointImage->sprite, "ArrowLeft");
    }
    LookAt(Find(kLevel).transform.position() + glm::vec3(0, 0.15f, 0));
    ASSERT_EQ(Focused(), kLevel);
    for (int i = 0; i < pieces; ++i) ASSERT_TRUE(PressUse()) << "piece " << i;
    RunSeconds(0.6);
    ASSERT_EQ(Step(), 3);

    // Step 3: to the trash can.
    const glm::vec3 can = Find("Shop/TrashCan").transform.position();
    Place({can.x - 1.5f, 0.2f, can.z});
    LookAt(Arrow().TargetPoint());
    ExpectArrowOnItsTarget();
    Use("Shop/TrashCan", {-1.5f, 0, 0});
    RunSeconds(1.7);
    ASSERT_EQ(Step(), 4);

    // Step 4: to the sign; using it opens the shop and begins the order step.
    const glm::vec3 sign = Find("Shop/Sign").transform.position();
    Place({sign.x, 0.2f, sign.z + 1.5f});
    LookAt(Arrow().TargetPoint());
    ExpectArrowOnItsTarget();
    Use("Shop/Sign", {0, 0, 1.5f});
    RunSeconds(0.2);
    EXPECT_EQ(Step(), 5);
    EXPECT_TRUE(GameManager::instance->isStoreOpen);
    EXPECT_TRUE(Find(kArrow).activeInHierarchy()) << "the order step points at the shop computer";
    EXPECT_EQ(TutorialManager::instance->currentTutorialEvent->waypointTargetPath, "Shop/Computer");
}

TEST_F(TutorialScenario, ARaiseWhileTheControlsScreenClosesDoesNotSkipTheFirstCarton)
{
    Start(0.0);
    RunSeconds(2.5);
    ASSERT_TRUE(Click("UI/Tutorial/WelcomeScreen/Inner/Continue"));
    RunSeconds(2.5);
    ASSERT_TRUE(Click("UI/Tutorial/WelcomeScreen/Controls/Continue"));
    RunSeconds(0.2);
    FPS_Constaints::generateTutorialStep.Raise();  // ends step 0 while the button still shrinks
    RunSeconds(1.0);
    EXPECT_EQ(Step(), 1) << "the pending close does not end step 1 too";
}

TEST_F(TutorialScenario, ARaiseWhileTheWelcomeCardGrowsOrShrinksLeavesNoRoutineError)
{
    for (bool shrinking : {false, true})
    {
        SCOPED_TRACE(shrinking ? "shrinking" : "growing");
        scene.reset();
        std::filesystem::remove_all(dataDir);
        Start(0.0);
        RunSeconds(shrinking ? 2.5 : 0.9);
        if (shrinking)
        {
            ASSERT_TRUE(Click("UI/Tutorial/WelcomeScreen/Inner/Continue"));
        }
        RunSeconds(0.2);
        FPS_Constaints::generateTutorialStep.Raise();
        RunSeconds(3.0);
        EXPECT_EQ(Step(), 1);
        EXPECT_FALSE(Find("UI/Tutorial/WelcomeScreen").activeSelf());
        EXPECT_FALSE(log.Contains("Routine couldn't be started")) << "no routine starts on the switched-off screen";
    }
}

TEST_F(TutorialScenario, TheWelcomeButtonAppearsAsTheScreensTimesAddUpAtAnyFrameTime)
{
    // The tutorial's manager is switched on by the start panel after its two
    // waits; step 0 begins 0.1 s later, the card grows for 0.5 s and the
    // button follows a second after, at coarse frames as at fine ones.
    FrontEndTuning front;
    std::string error;
    ASSERT_TRUE(FrontEndTuning::Load(FrontEndTuning::DefaultFile(), front, error)) << error;
    scene = std::make_unique<Scene>();
    WorldOptions o = worldOptions;
    o.dataDir = dataDir.string();
    ASSERT_TRUE(BuildWorld(*scene, o, error)) << error;
    double appeared = -1.0;
    for (int i = 0; i < 100 && appeared < 0.0; ++i)
    {
        scene->Frame(0.1);
        if (Find("UI/Tutorial/WelcomeScreen/Inner/Continue").activeSelf()) appeared = scene->clock.time;
    }
    EXPECT_NEAR(appeared, 2.0 * front.waitDuration + 0.1 + 0.5 + 1.0, 1e-6);
}

TEST_F(TutorialScenario, TheBannerSlidesAwayOnATapAndItsTabBringsItBack)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":false,"savedTutorialStep":1})");
    Start(2.0);
    const std::string banner = "UI/Tutorial/Message";
    ASSERT_TRUE(Find(banner).activeInHierarchy());
    ASSERT_TRUE(Click(banner));
    RunSeconds(0.7);
    EXPECT_FALSE(Find(banner).activeSelf());
    ASSERT_TRUE(Find("UI/Tutorial/MessageTab").activeInHierarchy());
    ASSERT_TRUE(Click("UI/Tutorial/MessageTab"));
    RunSeconds(1.2);
    EXPECT_TRUE(Find(banner).activeSelf());
    EXPECT_FALSE(Find("UI/Tutorial/MessageTab").activeSelf());
    EXPECT_NEAR(Find(banner).transform.localPosition().x, TutorialManager::instance->tutorialMessage->endX, 1e-3f);
}

TEST_F(TutorialScenario, TheEndOfTheTutorialIsSavedAndARestartStartsWithoutIt)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":false,"savedTutorialStep":7})");
    Start(1.5);
    ASSERT_EQ(Step(), 7);
    FPS_Constaints::generateTutorialStep.Raise();  // the second carton taken up: the last step shows the exit panel
    RunSeconds(0.2);
    EXPECT_TRUE(Find("UI/Tutorial/ExitPanel").activeSelf());
    EXPECT_TRUE(TutorialManager::instance->isTutorial);
    RunSeconds(2.0);
    ASSERT_TRUE(Click("UI/Tutorial/ExitPanel/Inner/Continue"));
    RunSeconds(1.0);
    EXPECT_FALSE(Find("UI/Tutorial/ExitPanel").activeSelf());
    scene->Pause(true);
    scene.reset();
    Start(1.5);
    EXPECT_TRUE(DataManager::instance->playerData.tutorialDone);
    EXPECT_TRUE(TutorialManager::instance->isTutorial);
    EXPECT_FALSE(Find("UI/Tutorial/WelcomeScreen").activeSelf());
    EXPECT_FALSE(Find("UI/Tutorial/Message").activeSelf());
}
