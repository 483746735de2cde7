/*
 * Checks tween timing by stepping a scene in frames of 1/8 s and comparing values, activity and
 * callback counts at chosen moments. The easing curves are checked first, as plain functions
 * without a scene. The other tests start a tween through `Tweens`, let `Run` advance the scene
 * clock, and then read the target and the returned `Tween` handle. The order matters, since each
 * check depends on the game time already run. Many callbacks capture locals by reference, so their
 * tweens must finish or be killed before those locals go out of scope.
 */
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"

namespace
{
// One curve with its expected values at a quarter, half and three quarters of the progress; the
// ends are the same for each curve, so the test checks them itself.
struct EaseCase
{
    Ease ease;
    float at25, at50, at75;
};

TEST(EasingTest, CurvesMatchTheirFormulas)
{
    // OutBack is 1 + c3·(t-1)³ + c1·(t-1)². At t = 0.5 that is 1 - 0.3377 + 0.4254 = 1.0877, past
    // the target, so the result of an ease must not be assumed to stay within 0 to 1; it is the
    // input that is clamped.
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 1 - 0.75f * 0.75f, 1 - 0.25f, 1 - 0.0625f},
        {Ease::InOutQuad, 2 * 0.0625f, 0.5f, 1 - 0.25f / 2},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 1 - 0.421875f, 1 - 0.125f, 1 - 0.015625f},
        {Ease::InOutSine, (1 - 0.70710678f) / 2, 0.5f, (1 + 0.70710678f) / 2},
        {Ease::OutBack, 1 + c3 * -0.421875f + c1 * 0.5625f, 1 + c3 * -0.125f + c1 * 0.25f,
         1 + c3 * -0.015625f + c1 * 0.0625f},
    };
    for (const EaseCase& c : cases)
    {
        // The rows carry no name, so a failure is identified by the number of its enum value.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.75f), c.at75, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.5f), 1.0f, 1e-6f);  // clamped
    }
}

using TweenTimingTest = TweenTest;

// No ease is set here, so the test pins the default one: changing that default breaks the
// positions expected below.
TEST_F(TweenTimingTest, MovesFollowTheDefaultEaseAndCompleteOnceAtTheEnd)
{
    SceneObject& o = scene->CreateObject("Box");
    o.transform.SetLocalPosition({2, 0, 0});
    int completions = 0;
    Tween t = Tweens::LocalMove(o.transform, {10, 4, -8}, 1.0f).OnComplete([&] { ++completions; });
    const glm::vec3 from{2, 0, 0}, to{10, 4, -8};
    ExpectVec(o.transform.localPosition(), from);  // nothing moves before the first frame

    const float progress[] = {0.25f, 0.5f, 0.75f};
    for (float p : progress)
    {
        Run(0.25);
        // At p = 0.25, e = 1 - 0.75² = 0.4375, so x = 2 + 8 · 0.4375 = 5.5.
        float e = 1.0f - (1.0f - p) * (1.0f - p);  // ease-out quad
        ExpectVec(o.transform.localPosition(), from + (to - from) * e);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
    }
    Run(0.25);
    // Compared without a tolerance: the last frame has to land on the target itself, not on a
    // rounded interpolation.
    EXPECT_EQ(o.transform.localPosition(), to);  // exactly
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 1);
    // Another second of frames would show a second completion or a tween still held by the runner.
    Run(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::CountTweens(o.transform), 0);
}

// Tweens run on scaled game time, so pausing the clock holds both the value and the elapsed time
// while frames go on.
TEST_F(TweenTimingTest, TimeScaleZeroStandsTweensStill)
{
    SceneObject& o = scene->CreateObject("Box");
    Tween t = Tweens::LocalMoveX(o.transform, 8.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_FLOAT_EQ(o.transform.localPosition().x, 2.0f);
    scene->clock.timeScale = 0.0;
    Run(2.0);
    EXPECT_FLOAT_EQ(o.transform.localPosition().x, 2.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_DOUBLE_EQ(t.Elapsed(), 0.25);
    scene->clock.timeScale = 0.5;  // half speed: 0.5 s of frames is 0.25 s of game time
    // `Run` counts frames as if the scale were 1: 4 frames of 0.125 s at half speed add 0.25 s.
    // Elapsed time becomes 0.5 s, and x = 8 · 0.5 = 4.
    Run(0.5);
    EXPECT_FLOAT_EQ(o.transform.localPosition().x, 4.0f);
}

// Covers both ways a target can go: the whole object for the move, and just the `CanvasGroup`
// component for the fade, whose object stays. Neither counts as a completion.
TEST_F(TweenTimingTest, ADestroyedTargetEndsQuietly)
{
    SceneObject& o = scene->CreateObject("Box");
    SceneObject& g = scene->CreateObject("Panel");
    auto& group = g.AddComponent<CanvasGroup>();
    int callbacks = 0;
    Tween move = Tweens::LocalMove(o.transform, {5, 5, 5}, 1.0f).OnComplete([&] { ++callbacks; });
    Tween fade = Tweens::Fade(group, 0.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Run(0.25);
    scene->Destroy(o);
    scene->Destroy(group);
    Run(2.0);  // under the address sanitizer: no write into the deleted object
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(scene->Service<TweenRunner>().ActiveCount(), 0);
    // Passing true asks for completion, which on a live tween would run the callback; the count
    // below shows that it does not here.
    move.Kill(true);  // a stale handle is harmless
    EXPECT_EQ(callbacks, 0);
}

// Starting a tween ends an older one that drives an overlapping part of the same transform.
// Position overlaps by axis, so x and z coexist while a whole move conflicts with either, and
// local and world tweens conflict too. Position, rotation and scale are independent of each other.
TEST_F(TweenTimingTest, TheNewestTweenOnAPropertyWins)
{
    struct Case
    {
        const char* name;
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        Tween (*first)(Transform&);
        Tween (*second)(Transform&);
        bool firstSurvives;
    };
    const Case cases[] = {
        {"move then move", [](Transform& t) { return Tweens::LocalMove(t, {9, 9, 9}, 1); },
         [](Transform& t) { return Tweens::LocalMove(t, {-4, 0, 0}, 1); }, false},
        {"axis then whole", [](Transform& t) { return Tweens::LocalMoveX(t, 9, 1); },
         [](Transform& t) { return Tweens::LocalMove(t, {-4, 0, 0}, 1); }, false},
        {"whole then axis", [](Transform& t) { return Tweens::LocalMove(t, {9, 9, 9}, 1); },
         [](Transform& t) { return Tweens::LocalMoveZ(t, 3, 1); }, false},
        {"jump then world height", [](Transform& t) { return Tweens::LocalJump(t, {1, 0, 1}, 1, 1, 1); },
         [](Transform& t) { return Tweens::MoveY(t, 3, 1); }, false},
        {"x then z", [](Transform& t) { return Tweens::LocalMoveX(t, 9, 1); },
         [](Transform& t) { return Tweens::LocalMoveZ(t, 3, 1); }, true},
        {"move then rotate", [](Transform& t) { return Tweens::LocalMove(t, {9, 9, 9}, 1); },
         [](Transform& t) { return Tweens::LocalRotate(t, {0, 90, 0}, 1); }, true},
        {"scale then move", [](Transform& t) { return Tweens::Scale(t, 2.0f, 1); },
         [](Transform& t) { return Tweens::LocalMove(t, {9, 9, 9}, 1); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so that tweens from earlier rows cannot take part in the
        // conflict.
        SceneObject& o = scene->CreateObject(c.name);
        int firstDone = 0, secondDone = 0;
        Tween a = c.first(o.transform).OnComplete([&] { ++firstDone; });
        Run(0.25);
        Tween b = c.second(o.transform).OnComplete([&] { ++secondDone; });
        // Checked before another frame runs: the replacement happens when the second tween is
        // created, not at the next update.
        EXPECT_EQ(a.IsActive(), c.firstSurvives);
        EXPECT_TRUE(b.IsActive());
        // Long enough for both: the second reaches its full 1 s, and a surviving first one is past
        // it at 1.25 s. A replaced tween never reports completion.
        Run(1.0);
        EXPECT_EQ(firstDone, c.firstSurvives ? 1 : 0);
        EXPECT_EQ(secondDone, 1);
    }
}

TEST_F(TweenTimingTest, AReplacingMoveStartsFromWhereTheOldOneLeftOff)
{
    SceneObject& o = scene->CreateObject("Box");
    Tweens::LocalMoveX(o.transform, 8.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);  // x = 4
    // The start value is the current x of 4, so halfway to 0 gives 2. Starting from the original x
    // of 0 would leave the box at 0 throughout.
    Tweens::LocalMoveX(o.transform, 0.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_FLOAT_EQ(o.transform.localPosition().x, 2.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(o.transform.localPosition().x, 0.0f);
}

// One looping setup, the moment `at` (in seconds) when it is looked at, and what should be seen
// then.
struct LoopCase
{
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    double at;
    float expected;  // a tween of 0 → 10 over 1 s
    bool active;
};

// In Yoyo every second pass runs backwards. At 9.75 s nine passes are over and the tenth, a
// backward one, is at 0.75, so the value is 10 · (1 - 0.75) = 2.5. A finished tween keeps the end
// of its last pass, which is the start value after an even number of yoyos.
TEST_F(TweenTimingTest, LoopsRestartOrGoBackAndForth)
{
    // On the way back the progress is mirrored before easing: at 1.75 s it is 1 - 0.75 = 0.25,
    // giving 4.375. Mirroring the eased value instead would give 10 · (1 - 0.9375) = 0.625.
    const float oq = 1 - 0.75f * 0.75f;  // ease-out quad at 0.25
    const LoopCase cases[] = {
        {"yoyo forward", -1, LoopType::Yoyo, Ease::Linear, 0.5, 5.0f, true},
        {"yoyo backward", -1, LoopType::Yoyo, Ease::Linear, 1.25, 7.5f, true},
        {"yoyo forward again", -1, LoopType::Yoyo, Ease::Linear, 2.25, 2.5f, true},
        {"yoyo long after", -1, LoopType::Yoyo, Ease::Linear, 9.75, 2.5f, true},
        {"yoyo eased back", -1, LoopType::Yoyo, Ease::OutQuad, 1.75, 10.0f * oq, true},
        {"restart", 3, LoopType::Restart, Ease::Linear, 1.25, 2.5f, true},
        {"restart done", 3, LoopType::Restart, Ease::Linear, 3.0, 10.0f, false},
        {"two yoyos end at the start", 2, LoopType::Yoyo, Ease::Linear, 2.0, 0.0f, false},
        {"three yoyos end at the end", 3, LoopType::Yoyo, Ease::Linear, 3.0, 10.0f, false},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneObject& o = scene->CreateObject(c.name);
        // Outside the range 0 to 10, so a setter that was never called cannot pass for a result.
        float value = -1.0f;
        int done = 0;
        Tween t = Tweens::Float(o, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++done; });
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(t.IsActive(), c.active);
        // Completion belongs to the whole tween: passes that ended earlier have not raised the
        // count.
        EXPECT_EQ(done, c.active ? 0 : 1);
        // Also stops the unfinished tweens, whose lambdas refer to locals of this iteration.
        t.Kill();
        EXPECT_FALSE(t.IsActive());
        Run(0.25);
        EXPECT_NEAR(value, c.expected, 1e-4f);  // a killed tween writes nothing more
    }
}

TEST_F(TweenTimingTest, KillTweensEndsEveryTweenOnATargetWithOrWithoutCompleting)
{
    for (bool complete : {false, true})
    {
        SCOPED_TRACE(complete);
        SceneObject& o = scene->CreateObject("Box");
        SceneObject& other = scene->CreateObject("Other");
        std::vector<std::string> done;
        Tweens::LocalMoveX(o.transform, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done.push_back("x"); });
        Tweens::Scale(o.transform, 3.0f, 1.0f).OnComplete([&] { done.push_back("scale"); });
        Tweens::LocalMoveX(other.transform, 8.0f, 1.0f).OnComplete([&] { done.push_back("other"); });
        Run(0.25);
        // The count covers the move and the scale, different properties of one target; the same
        // move on the other object is left alone.
        EXPECT_EQ(Tweens::KillTweens(o.transform, complete), 2);
        EXPECT_EQ(Tweens::CountTweens(o), 0);
        EXPECT_EQ(Tweens::CountTweens(other), 1);
        if (complete)
        {
            // Completing jumps to the end values and runs the callbacks in the order the tweens
            // were created.
            EXPECT_EQ(done, (std::vector<std::string>{"x", "scale"}));
            EXPECT_FLOAT_EQ(o.transform.localPosition().x, 8.0f);
            EXPECT_EQ(o.transform.localScale(), glm::vec3(3.0f));
        }
        else
        {
            EXPECT_TRUE(done.empty());
            EXPECT_FLOAT_EQ(o.transform.localPosition().x, 2.0f);
        }
        // Lets the other object's tween finish, which also keeps its callback from outliving
        // `done`.
        Run(1.0);
        EXPECT_EQ(std::count(done.begin(), done.end(), "other"), 1);
        EXPECT_EQ(done.size(), complete ? 3u : 1u);
    }
}

// The callback starts a tween on the property whose tween is just ending. The new one must survive
// the cleanup of the old one.
TEST_F(TweenTimingTest, ACompletionCallbackCanChainTheSameProperty)
{
    SceneObject& o = scene->CreateObject("Box");
    Tween second;
    Tweens::LocalMoveY(o.transform, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::LocalMoveY(o.transform, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    Run(0.5);
    // Still exactly 4: the chained tween does not advance in the frame that created it, or y would
    // already be 3.
    EXPECT_FLOAT_EQ(o.transform.localPosition().y, 4.0f);
    EXPECT_TRUE(second.IsActive());
    Run(0.25);
    EXPECT_FLOAT_EQ(o.transform.localPosition().y, 2.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(o.transform.localPosition().y, 0.0f);
    EXPECT_FALSE(second.IsActive());
}
}
