// The welcome screen and the exit panel: their cards and buttons grow and
// shrink on game time, and each screen ends its part of the tutorial once.
#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"
#include "tutorial/TutorialExitPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"
#include "tutorial/TutorialWelcomeScreen.h"

namespace
{
// Counts the raises of generateTutorialStep, so a test can see how often a screen ended its step.
struct StepCounter : Component
{
    int raises = 0;
    void On() { ++raises; }
};

class TutorialScreensTest : public SceneFixture
{
protected:
    // The base constructor has already made the scene, so the counter can be created here.
    TutorialScreensTest()
    {
        counter = &scene->CreateObject("Counter").AddComponent<StepCounter>();
        FPS_Constaints::generateTutorialStep.Subscribe(counter, &StepCounter::On);
    }
    // Runs before the base destructor destroys the scene, so the counter still exists when it is
    // unsubscribed.
    ~TutorialScreensTest() override { FPS_Constaints::generateTutorialStep.UnsubscribeAll(counter); }
    /// A child at zero scale, as the authored cards and buttons start.
    SceneObject& Small(const char* name, SceneObject& parent, bool active = true)
    {
        SceneObject& o = scene->CreateObject(name, &parent);
        o.transform.SetLocalScale(glm::vec3(0.0f));
        o.SetActive(active);
        return o;
    }
    // Reads x alone as the measure of the whole scale.
    static float Size(SceneObject& o) { return o.transform.localScale().x; }
    StepCounter* counter = nullptr;
};
}

// Times from switching on: the card is part grown at 0.25 s and full by 0.55 s, the button is
// still off at 1.45 s and full by 2.15 s. Half a second of growth, a second of waiting and half a
// second for the button fit these marks. The checks keep a few frames away from each change, so
// rounding to whole frames does not matter.
TEST_F(TutorialScreensTest, TheWelcomeScreenGrowsWaitsForContinueShowsTheControlsAndEndsStepZeroOnce)
{
    SceneObject& screen = scene->CreateObject("WelcomeScreen");
    screen.SetActive(false);
    auto& welcome = screen.AddComponent<TutorialWelcomeScreen>();
    SceneObject& card = Small("Inner", screen);
    SceneObject& next = Small("Continue", card, false);
    // Nothing in the test switches the controls off, so the first check after switching on shows
    // that the screen hides them itself.
    SceneObject& controls = scene->CreateObject("Controls", &screen);
    SceneObject& done = scene->CreateObject("Done", &controls);
    welcome.welcomeScreenInner = &card;
    welcome.continueButton = &next;
    welcome.controlsMenu = &controls;
    welcome.continueControlsButton = &done;

    screen.SetActive(true);
    EXPECT_FALSE(controls.activeSelf()) << "the controls come after the card";
    StepSeconds(0.25);
    EXPECT_GT(Size(card), 0.0f);
    EXPECT_LT(Size(card), 1.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Size(card), 1.0f);
    StepSeconds(0.9);
    EXPECT_FALSE(next.activeSelf()) << "the button waits a second after the card";
    StepSeconds(0.7);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FLOAT_EQ(Size(next), 1.0f);

    // Hides the button at once, then the card shrinks. Counted from the click, the card is gone by
    // 0.55 s, and the controls are still off at 1.45 s and on by 1.65 s.
    welcome.OnClickContinue();
    EXPECT_FALSE(next.activeSelf());
    StepSeconds(0.55);
    EXPECT_FALSE(card.activeSelf()) << "shrunk and hidden";
    StepSeconds(0.9);
    EXPECT_FALSE(controls.activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(controls.activeSelf()) << "a second after the card went";
    StepSeconds(2.5);
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(counter->raises, 0);

    // The player presses the controls screen's button just before the routine closes it too.
    welcome.TurnOffPanel();
    // Long enough for the panel to close after the press. The further 3 seconds let the routine's
    // own closing come due, and the count must stay at 1: a second raise would move the tutorial
    // on by another step.
    StepSeconds(0.6);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_EQ(counter->raises, 1);
    StepSeconds(3.0);
    EXPECT_EQ(counter->raises, 1) << "step 0 ends once: the tutorial does not skip a step";
}

// Uses a real manager, because the panel has to change its state and not just raise an event.
TEST_F(TutorialScreensTest, ShowingTheExitPanelEndsTheTutorialAndContinueClosesIt)
{
    SceneObject& managerObj = scene->CreateObject("TutorialManager");
    managerObj.SetActive(false);
    auto& tutorial = managerObj.AddComponent<TutorialManager>();
    managerObj.SetActive(true);
    // Just one frame: the manager's list is empty, which would end the tutorial by itself after
    // the start-up wait. The assertion makes sure that the later true comes from the panel.
    Step();
    ASSERT_FALSE(tutorial.isTutorial);

    SceneObject& screen = scene->CreateObject("ExitPanel");
    screen.SetActive(false);
    auto& exit = screen.AddComponent<TutorialExitPanel>();
    SceneObject& card = Small("Inner", screen);
    SceneObject& next = Small("Continue", card, false);
    exit.exitPanelInner = &card;
    exit.continueButton = &next;

    screen.SetActive(true);
    // Checked before a frame runs, so the end cannot depend on the panel's animation.
    EXPECT_TRUE(tutorial.isTutorial) << "over the moment the panel shows";
    // Covers the card's growth, the pause and the button's growth, as on the welcome screen.
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(Size(card), 1.0f);
    EXPECT_TRUE(next.activeSelf());
    exit.OnClickContinue();
    EXPECT_FALSE(next.activeSelf());
    // The card shrinks first, and by now the whole panel must be off as well.
    StepSeconds(0.6);
    EXPECT_FALSE(card.activeSelf());
    EXPECT_FALSE(screen.activeSelf());
}

// The first check after switching on finds x at -660 although the object was placed at 20, so the
// jump to the start happens at once. Half a second of waiting and a 0.5 s slide end at 1.0 s; the
// checks at 0.45 s and 1.05 s lie on either side. y stays 5, since the slide moves x alone.
TEST_F(TutorialScreensTest, TheBannerSlidesInHalfASecondAfterEachSwitchOnAndOutOnRequest)
{
    SceneObject& obj = scene->CreateObject("Message");
    obj.SetActive(false);
    auto& banner = obj.AddComponent<TutorialMessage>();
    banner.startX = -660.0f;
    banner.endX = 20.0f;
    banner.tweenDuration = 0.5f;
    obj.transform.SetLocalPosition({20.0f, 5.0f, 0.0f});
    // The second round starts from a banner that switched itself off, and shows that the wait and
    // the slide begin afresh each time.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        obj.SetActive(true);
        EXPECT_FLOAT_EQ(obj.transform.localPosition().x, -660.0f) << "starts off the side";
        EXPECT_FLOAT_EQ(obj.transform.localPosition().y, 5.0f);
        StepSeconds(0.45);
        EXPECT_FLOAT_EQ(obj.transform.localPosition().x, -660.0f) << "waits half a second";
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(obj.transform.localPosition().x, 20.0f);
        // Sliding out takes the same 0.5 s: the object must still be on at 0.3 s, or the movement
        // would be cut short, and off by 0.6 s.
        banner.TriggerRetractOut();
        StepSeconds(0.3);
        EXPECT_TRUE(obj.activeSelf());
        StepSeconds(0.3);
        EXPECT_FLOAT_EQ(obj.transform.localPosition().x, -660.0f);
        EXPECT_FALSE(obj.activeSelf()) << "off once it has slid out";
    }
}

TEST_F(TutorialScreensTest, TheArrowSitsOnTheTargetAndStaysInsideTheScreen)
{
    // Set to the same size as the camera's pixels below, so that a projected point and a canvas
    // position share one scale.
    Canvas::SetScreenSize({1920, 1080});
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    ui.AddComponent<UIRect>().Stretch();
    SceneObject& root = scene->CreateObject("Waypoint", &ui);
    root.AddComponent<UIRect>().Stretch();
    auto& waypoint = root.AddComponent<TutorialWaypoint>();
    SceneObject& arrow = scene->CreateObject("Arrow", &root);
    arrow.AddComponent<UIRect>().Pin({0, 0}, {80, 80});
    waypoint.wayPointImage = &arrow.AddComponent<Image>();
    waypoint.arrowObjectTransform = &arrow;
    arrow.SetActive(false);
    SceneObject& eye = scene->CreateObject("Eye");  // at the origin, looking along +z
    auto& camera = eye.AddComponent<Camera>();
    camera.pixelWidth = 1920;
    camera.pixelHeight = 1080;
    waypoint.cam = &camera;
    SceneObject& place = scene->CreateObject("Place");

    struct Case
    {
        const char* name;
        glm::vec3 at;
        glm::vec2 centre;  // expected arrow centre, screen pixels from the bottom left
    };
    const float h = 40.0f;  // half the arrow (80 reference px at scale 1)
    // The arrow is 80 pixels wide and high, so its centre can come no nearer to an edge than 40: x
    // up to 1880, y up to 1040. For (1, 0, -10), dividing by the negative depth gives -0.1, left
    // of the centre, yet the expected place is the right edge.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {960, 540}},
        {"far above: held under the top edge", {0, 100, 10}, {960, 1080 - h}},
        {"far to the right: held at the right edge", {100, 0, 10}, {1920 - h, 540}},
        // Behind the camera a place projects mirrored; the arrow takes the edge opposite that, its own side.
        {"behind, a little right: at the right edge", {1, 0, -10}, {1920 - h, 540}},
        {"behind, a little left: at the left edge", {-1, 0, -10}, {h, 540}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        place.transform.SetPosition(c.at);
        waypoint.SetWaypoint(place.transform, {0, 0, 0});
        // The arrow is placed during a frame, so one must run after SetWaypoint before its
        // rectangle is read.
        Step();
        ASSERT_TRUE(arrow.activeSelf());
        glm::vec2 centre = UIRect::ScreenRectOf(arrow).Center();
        EXPECT_NEAR(centre.x, c.centre.x, 1.0f);
        EXPECT_NEAR(centre.y, c.centre.y, 1.0f);
    }
    // Takes effect at once, without a frame.
    waypoint.DeactivateWaypoint();
    EXPECT_FALSE(arrow.activeSelf());
}

// Checks the kind of cue, the picture and the place together. The picture alone is not enough: a
// target in view and one far below both use ArrowDown, and the cue tells them apart.
TEST_F(TutorialScreensTest, AnArrowOffTheScreenPointsTheTargetsWayAndNeverCoversAMenu)
{
    Canvas::SetScreenSize({1920, 1080});
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    ui.AddComponent<UIRect>().Stretch();
    SceneObject& menu = scene->CreateObject("Menu", &ui);
    menu.AddComponent<UIRect>().Stretch();
    menu.SetActive(false);
    SceneObject& root = scene->CreateObject("Waypoint", &ui);
    root.AddComponent<UIRect>().Stretch();
    auto& waypoint = root.AddComponent<TutorialWaypoint>();
    SceneObject& arrow = scene->CreateObject("Arrow", &root);
    arrow.AddComponent<UIRect>().Pin({0, 0}, {80, 80});
    Image& image = arrow.AddComponent<Image>();
    waypoint.wayPointImage = &image;
    waypoint.arrowObjectTransform = &arrow;
    // The menu is registered while it is off, so it does not hide the arrow during the cases.
    waypoint.menus.push_back(Ref<SceneObject>(&menu));
    SceneObject& eye = scene->CreateObject("Eye");  // at the origin, looking along +z
    auto& camera = eye.AddComponent<Camera>();
    camera.pixelWidth = 1920;
    camera.pixelHeight = 1080;
    waypoint.cam = &camera;
    SceneObject& place = scene->CreateObject("Place");

    using Cue = TutorialWaypoint::Cue;
    struct Case
    {
        const char* name;
        glm::vec3 at;
        Cue cue;
        const char* sprite;
    };
    // The stronger direction picks the picture: (40, 8, 10) lies 4 to the right and 0.8 up per
    // unit of depth, so it gets ArrowRight. Behind the camera the side alone decides, and the
    // height of 2 in the last case plays no part.
    const Case cases[] = {
        {"in view", {1, 1, 10}, Cue::OnTarget, "ArrowDown"},
        {"far right, a little up", {40, 8, 10}, Cue::Edge, "ArrowRight"},
        {"far left, a little down", {-40, -8, 10}, Cue::Edge, "ArrowLeft"},
        {"high above", {2, 60, 10}, Cue::Edge, "ArrowUp"},
        {"far below", {-2, -60, 10}, Cue::Edge, "ArrowDown"},
        {"behind, to the right", {3, 0, -10}, Cue::TurnAround, "TurnClockwise"},
        {"behind, to the left", {-3, 2, -10}, Cue::TurnAround, "TurnAnticlockwise"},
    };
    const glm::vec2 centre(960, 540);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        place.transform.SetPosition(c.at);
        waypoint.SetWaypoint(place.transform, {0, 0, 0});
        Step();
        EXPECT_EQ(waypoint.cue(), c.cue);
        EXPECT_EQ(image.sprite, c.sprite);
        // The whole arrow must be inside the screen, not just its centre; half a pixel is allowed
        // for rounding.
        UIBox box = UIRect::ScreenRectOf(arrow);
        EXPECT_GE(box.min.x, -0.5f);
        EXPECT_GE(box.min.y, -0.5f);
        EXPECT_LE(box.max.x, 1920.5f);
        EXPECT_LE(box.max.y, 1080.5f);
        glm::vec2 at = box.Center() - centre;
        // The projected point is used for these cases alone, since they lie in front of the
        // camera; behind it the projection is mirrored and would point the wrong way.
        if (c.cue == Cue::Edge)
        {
            // At an edge, on the target's side: the same way from the centre as the target.
            glm::vec2 p = glm::vec2(camera.WorldToViewportPoint(c.at)) * glm::vec2(1920, 1080) - centre;
            // Half the arrow's 80 pixels in from an edge: the centre is at 40 or 1880 across, or
            // at 40 or 1040 up.
            EXPECT_TRUE(std::abs(box.Center().x - 40) < 1 || std::abs(box.Center().x - 1880) < 1 ||
                        std::abs(box.Center().y - 40) < 1 || std::abs(box.Center().y - 1040) < 1);
            // A cosine above 0.99 allows about 8 degrees between the two directions. From the
            // centre, the way to (40, 8, 10) runs 5 to 1, so at 920 pixels to the right it is 184
            // up.
            EXPECT_GT(glm::dot(glm::normalize(at), glm::normalize(p)), 0.99f);
        }
        // The product is positive when both lie on the same side: a target at x = -3 needs an
        // arrow left of the centre.
        if (c.cue == Cue::TurnAround) { EXPECT_GT(at.x * c.at.x, 0.0f) << "on the side to turn to"; }
    }
    // The last case's waypoint is still set, so the image is on until the menu opens. Hiding is
    // read from the image's enabled flag, not from the arrow object, and each change of the menu
    // needs a frame to show. Closing the menu must bring the arrow back without a new SetWaypoint.
    EXPECT_TRUE(image.enabled());
    menu.SetActive(true);
    Step();
    EXPECT_FALSE(image.enabled()) << "the arrow is drawn over an open menu";
    menu.SetActive(false);
    Step();
    EXPECT_TRUE(image.enabled());
}
