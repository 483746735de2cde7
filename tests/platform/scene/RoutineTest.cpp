/*
 * Exercises coroutines that components start and the scene resumes as frames pass. The components
 * leave traces, either counters or clock readings, and the tests step a known number of frames and
 * compare. Together they pin down when a wait ends, what stops a routine and how waits follow game
 * time.
 */
#include <vector>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace
{
struct Runner : Component
{
    // Game time at each resumption, not the requested wait, so rounding up to whole frames is
    // visible.
    std::vector<double> marks;
    int steps = 0;
    Routine Waits(double a, double b)
    {
        co_await WaitSeconds(a);
        marks.push_back(scene().clock.time);
        co_await WaitSeconds(b);
        marks.push_back(scene().clock.time);
    }
    Routine Frames()
    {
        for (;;)
        {
            // Counted before the wait, so starting the routine already adds one and each
            // resumption adds another.
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine SelfDeactivate()
    {
        co_await NextFrame{};
        gameObject().SetActive(false);  // stops this very routine
        // Still runs, because stopping takes effect at the next suspension. The increment after
        // that wait is never reached, so steps ends at 1.
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
};

class Routines : public SceneFixture
{
protected:
    Runner& Make()
    {
        auto& o = scene->CreateObject("R");
        return o.AddComponent<Runner>();
    }
};
}

TEST_F(Routines, WaitSecondsResumesAtTheFirstFrameAtOrPastTheEnd)
{
    frameTime = 0.05;
    auto& r = Make();
    r.StartRoutine(r.Waits(0.1, 0.12));
    Step(10);
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_NEAR(r.marks[0], 0.10, 1e-9);
    EXPECT_NEAR(r.marks[1], 0.25, 1e-9);  // 0.10 + 0.12 = 0.22 → first frame at 0.25
}

TEST_F(Routines, TimeScaleZeroStopsWaitsAndFramesStillCount)
{
    auto& r = Make();
    r.StartRoutine(r.Waits(0.5, 0.0));
    scene->clock.timeScale = 0.0;
    // Frames go by but game time stands still, so the half-second wait makes no progress.
    Step(120);
    EXPECT_TRUE(r.marks.empty());
    scene->clock.timeScale = 1.0;
    StepSeconds(0.55);
    // The second wait is zero seconds long and still finishes within the few frames left after the
    // first.
    EXPECT_EQ(r.marks.size(), 2u);
}

TEST_F(Routines, RunsToFirstWaitAtOnceAndStopsOnDeactivationNotOnDisable)
{
    auto& r = Make();
    r.StartRoutine(r.Frames());
    EXPECT_EQ(r.steps, 1);
    Step(2);
    // One step on starting plus one for each of the two frames.
    EXPECT_EQ(r.steps, 3);
    r.SetEnabled(false);
    Step(2);
    EXPECT_EQ(r.steps, 5) << "disabling only the component keeps its routines";
    r.SetEnabled(true);
    r.gameObject().SetActive(false);
    Step(2);
    // Reactivating does not bring the routine back, so the count stays at 5.
    r.gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(r.steps, 5) << "deactivation stops routines for good";
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopRoutineAndRefusalOnInactiveObject)
{
    auto& r = Make();
    auto h = r.StartRoutine(r.Frames());
    Step();
    r.StopRoutine(h);
    Step(3);
    // One step at the start and one in the single frame before the stop.
    EXPECT_EQ(r.steps, 2);
    r.gameObject().SetActive(false);
    // An inactive object refuses new routines: the returned handle tests false and a message is
    // logged.
    EXPECT_FALSE(r.StartRoutine(r.Frames()));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, ARoutineThatDeactivatesItsObjectEndsCleanly)
{
    auto& r = Make();
    r.StartRoutine(r.SelfDeactivate());
    Step(4);
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, DestroyedOwnerIsNeverResumed)
{
    auto& r = Make();
    r.StartRoutine(r.Frames());
    scene->Destroy(r.gameObject());
    Step(3);  // ASan would flag a resume into the deleted component
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(Routines, FixedStepsFollowGameTime)
{
    struct Stepper : Component
    {
        int n = 0;
        void OnPhysicsStep() override { ++n; }
    };
    auto& s = scene->CreateObject("S").AddComponent<Stepper>();
    Step(60);  // one second: 50 steps of 0.02
    EXPECT_EQ(s.n, 50);
    scene->clock.timeScale = 0.0;
    Step(60);
    // Physics steps are driven by game time, so sixty more frames at scale zero add none.
    EXPECT_EQ(s.n, 50);
}

namespace
{
/// A routine that waits and then starts the next one of the list, each from
/// inside the one before; the last notes when it ends.
struct Nest : Component
{
    std::vector<double> waits;
    // Stays negative if the chain never reaches its last link, which fails the comparison.
    double endedAt = -1.0;
    // Needs i within waits, so the list must hold at least one entry. Each level starts the next
    // while still being resumed itself, which is the situation under test.
    Routine Level(size_t i)
    {
        co_await WaitSeconds(waits[i]);
        if (i + 1 < waits.size())
            StartRoutine(Level(i + 1));
        else
            endedAt = scene().clock.time;
    }
};
}

TEST_F(Routines, NestedWaitsEndAtTheSumOfTheirWaits)
{
    struct Case
    {
        double frame;
        std::vector<double> waits;
        double end;  ///< the first frame at or past the sum of the waits, counted link by link
    };
    const Case cases[] = {
        {0.1, {1.0}, 1.0},
        {0.1, {0.1, 0.1, 0.1}, 0.3},
        {0.1, {1.0, 3.0}, 4.0},
        {0.05, {0.1, 0.12}, 0.25},          // 0.1, then 0.22 → the frame at 0.25
        {0.05, {0.12, 0.12, 0.12}, 0.45},   // 0.15, 0.3 (0.27 rounded up), 0.45 (0.42 rounded up)
        {1.0 / 60.0, {0.5, 1.0, 0.5}, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", " << c.waits.size() << " waits");
        // endedAt is an absolute clock reading, so every case needs a clock that starts at zero.
        scene = std::make_unique<Scene>();
        frameTime = c.frame;
        auto& n = scene->CreateObject("N").AddComponent<Nest>();
        // Must be set before starting, because the first level reads its wait immediately.
        n.waits = c.waits;
        n.StartRoutine(n.Level(0));
        // Rounds to the nearest whole frame and adds two spare. 0.3 / 0.1 comes out just under 3
        // in floating point; adding 0.5 before the cast gives 3, so 5 frames run.
        Step(static_cast<int>(c.end / c.frame + 0.5) + 2);
        // Waits round up one by one: three of 0.12 sum to 0.36, which alone would end at 0.4, yet
        // each starts on the frame where the last one ended, giving 0.45.
        EXPECT_NEAR(n.endedAt, c.end, 1e-6);
    }
}
