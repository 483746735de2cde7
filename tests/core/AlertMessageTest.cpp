/*
 * Tests the alert banner by raising newAlert and stepping the scene, then comparing the banner's
 * phase and height with the clock. The banner slides from 200 to 20 in 0.5 s, stays 3 s and slides
 * back in 0.5 s, and a new alert starts the slide-in again from wherever the banner is. Checks
 * close to a change stand 0.05 s, three frames, before or after it, so the exact frame of the
 * change does not matter.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/AlertMessage.h"
#include "core/FPS_Constaints.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace
{
constexpr float startY = 200.0f;
constexpr float endY = 20.0f;

class AlertMessageTest : public SceneFixture
{
protected:
    AlertMessageTest()
    {
        SceneObject& obj = scene->CreateObject("Alert");
        // The object stays inactive until its text and both heights are set, so the banner is
        // complete when it is activated below.
        obj.SetActive(false);
        obj.transform.SetPosition({5.0f, startY, 0.0f});
        banner = &obj.AddComponent<AlertMessage>();
        banner->alertMessageText = &scene->CreateObject("Text", &obj).AddComponent<Text>();
        banner->messageStartY = startY;
        banner->messageEndY = endY;
        obj.SetActive(true);
        FPS_Constaints::vibrateEvent.Subscribe(this, [this] { ++vibrations; });
    }
    // The event belongs to a class and not to the scene, so it outlives this fixture; a
    // subscription left behind would call into a destroyed object.
    ~AlertMessageTest() override { FPS_Constaints::vibrateEvent.UnsubscribeAll(this); }

    // Takes a time on the scene's clock, not a duration; a time already reached steps nothing. The
    // small margin absorbs the rounding of summed frame times, which could otherwise cost one
    // frame more.
    void RunUntil(double t)
    {
        while (scene->clock.time + 1e-9 < t) Step();
    }
    float Y() const { return banner->transform().position().y; }
    void ExpectAt(AlertPhase phase, float y, const char* when)
    {
        EXPECT_EQ(banner->Phase(), phase) << when;
        EXPECT_FLOAT_EQ(Y(), y) << when;
    }
    // Both ends are excluded, so a banner resting at either height fails.
    void ExpectMoving(AlertPhase phase, const char* when)
    {
        EXPECT_EQ(banner->Phase(), phase) << when;
        EXPECT_GT(Y(), endY) << when;
        EXPECT_LT(Y(), startY) << when;
    }

    AlertMessage* banner = nullptr;
    int vibrations = 0;
};

TEST_F(AlertMessageTest, OneAlertSlidesInStaysAlertTimeAndSlidesOut)
{
    // The wait was made at creation: a later change of alertTime does not shorten it.
    banner->alertTime = 1.0f;
    FPS_Constaints::newAlert.Raise("Not Enough Cash");
    EXPECT_EQ(banner->CurrentText(), "Not Enough Cash");
    EXPECT_EQ(vibrations, 1);
    RunUntil(0.45);
    ExpectMoving(AlertPhase::SlidingIn, "0.45 s");
    RunUntil(0.55);
    ExpectAt(AlertPhase::Shown, endY, "0.55 s");
    RunUntil(3.45);
    ExpectAt(AlertPhase::Shown, endY, "3.45 s");
    RunUntil(3.75);
    ExpectMoving(AlertPhase::SlidingOut, "3.75 s");
    RunUntil(4.05);
    ExpectAt(AlertPhase::Hidden, startY, "4.05 s");
    EXPECT_FLOAT_EQ(banner->transform().position().x, 5.0f);  // only the height moves
    EXPECT_EQ(vibrations, 1);
}

TEST_F(AlertMessageTest, SecondAlertOneSecondLaterRestartsTheShownTime)
{
    FPS_Constaints::newAlert.Raise("First");
    RunUntil(1.0);
    FPS_Constaints::newAlert.Raise("Second");
    EXPECT_EQ(banner->CurrentText(), "Second");
    EXPECT_EQ(vibrations, 2);
    // The first alert alone would be hidden again by 4.0 s; the second slide-in ended at 1.5 s.
    RunUntil(4.05);
    ExpectAt(AlertPhase::Shown, endY, "4.05 s");
    RunUntil(4.45);
    ExpectAt(AlertPhase::Shown, endY, "4.45 s");
    // The second slide-in ended at 1.5 s, so the retract runs from 4.5 s to 5.0 s and this is its
    // middle.
    RunUntil(4.75);
    ExpectMoving(AlertPhase::SlidingOut, "4.75 s");
    RunUntil(5.05);
    ExpectAt(AlertPhase::Hidden, startY, "5.05 s");
    EXPECT_EQ(banner->CurrentText(), "Second");
}

TEST_F(AlertMessageTest, AlertDuringSlideOutTurnsBackFromWhereTheBannerIs)
{
    FPS_Constaints::newAlert.Raise("First");
    // The first alert's retract began at 3.5 s, so the banner is on its way out here.
    RunUntil(3.75);
    ASSERT_EQ(banner->Phase(), AlertPhase::SlidingOut);
    const float turnedAt = Y();
    FPS_Constaints::newAlert.Raise("Again");
    EXPECT_EQ(banner->CurrentText(), "Again");
    Step();
    EXPECT_LT(Y(), turnedAt);  // heading back in, no jump to the hidden height
    EXPECT_GT(Y(), endY);
    RunUntil(3.75 + 0.55);
    ExpectAt(AlertPhase::Shown, endY, "after the second slide-in");
    // The slide back in takes its full 0.5 s although the way is shorter. Had it taken half of
    // that, the retract would have begun at 7.0 s, and this check at 7.2 s would find the banner
    // moving.
    RunUntil(3.75 + 0.5 + 3.0 - 0.05);
    ExpectAt(AlertPhase::Shown, endY, "just before the second retract");
    RunUntil(3.75 + 0.5 + 3.0 + 0.55);
    ExpectAt(AlertPhase::Hidden, startY, "after the second retract");
    EXPECT_EQ(vibrations, 2);
}

TEST_F(AlertMessageTest, AlertsInQuickSuccessionEachVibrateAndTheLastTextStays)
{
    const char* texts[] = {"Complete Tutorial First", "Not Enough Cash", "End Day To Progress"};
    for (const char* t : texts)
    {
        FPS_Constaints::newAlert.Raise(t);
        // Three frames are 0.05 s, far less than a slide-in, so each following alert comes while
        // the banner is still moving.
        Step(3);
    }
    EXPECT_EQ(vibrations, 3);
    EXPECT_EQ(banner->CurrentText(), "End Day To Progress");
    // Shown alertTime after the last slide-in, which began 3 frames before the end of the loop.
    const double lastRaise = scene->clock.time - 3.0 / 60.0;
    RunUntil(lastRaise + 0.5 + 3.0 - 0.05);
    ExpectAt(AlertPhase::Shown, endY, "before the retract");
    RunUntil(lastRaise + 0.5 + 3.0 + 0.55);
    ExpectAt(AlertPhase::Hidden, startY, "after the retract");
}

TEST_F(AlertMessageTest, DisabledBannerIgnoresAlerts)
{
    banner->SetEnabled(false);
    FPS_Constaints::newAlert.Raise("Ignored");
    EXPECT_EQ(banner->CurrentText(), "");
    EXPECT_EQ(vibrations, 0);
    // 40 frames are about 0.67 s, longer than a slide-in, so a banner that had started after all
    // would have left its hidden height.
    Step(40);
    ExpectAt(AlertPhase::Hidden, startY, "disabled");
}
}
