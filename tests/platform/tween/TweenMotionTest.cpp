/*
 * Steps a test scene through tweens and compares transforms, fades and fills with values worked
 * out by hand partway and at the end. Each test sets a start state, starts its tweens and then
 * calls Run with amounts that add up to the one-second duration, so the order of the Run calls
 * fixes the moments compared. Linear easing keeps most expected values simple; where no ease is
 * set, they rely on the default ease-out curve.
 */
#include <cmath>

#include "TweenTestSupport.h"
#include "platform/scene/MathUtil.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace
{
using TweenMotionTest = TweenTest;

// Angle difference that ignores whole turns.

struct RotateCase
{
    const char* name;
    glm::vec3 from, to;
    glm::vec3 quarter, half;  // linear ease, each axis the short way
};

TEST_F(TweenMotionTest, RotationsTakeTheShortWayOnEachAxis)
{
    // Each axis turns by the smaller difference. From 350 to 10 that is +20, giving 355 at a
    // quarter and 360, the same as 0, at half; roll from 300 to 60 is +120, giving 330 and then 0.
    const RotateCase cases[] = {
        {"yaw forward through 0", {0, 350, 0}, {0, 10, 0}, {0, 355, 0}, {0, 0, 0}},
        {"yaw backward through 0", {0, 10, 0}, {0, 350, 0}, {0, 5, 0}, {0, 0, 0}},
        {"yaw no wrap", {0, 30, 0}, {0, 150, 0}, {0, 60, 0}, {0, 90, 0}},
        {"pitch and roll", {20, 0, 300}, {340, 0, 60}, {10, 0, 330}, {0, 0, 0}},
        {"all three", {10, 200, 0}, {30, 100, 40}, {15, 175, 10}, {20, 150, 20}},
        // Read back as (60, 180, 180); turning back must stay about the hinge.
        {"pitch past 90 back to 0", {120, 0, 0}, {0, 0, 0}, {90, 0, 0}, {60, 0, 0}},
        {"pitch up past 90", {0, 0, 0}, {-120, 0, 0}, {-30, 0, 0}, {-60, 0, 0}},
    };
    for (const RotateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneObject& o = scene->CreateObject(c.name);
        o.transform.SetLocalEulerAngles(c.from);
        Tweens::LocalRotate(o.transform, c.to, 1.0f).SetEase(Ease::Linear);
        const glm::vec3* stops[] = {&c.quarter, &c.half};
        for (const glm::vec3* expected : stops)
        {
            Run(0.25);
            // Compare as rotations: the same orientation whatever the Euler spelling.
            glm::quat want = EulerMath::FromEuler(*expected);
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped; a size of 1 means equal orientation.
            float dot = std::fabs(glm::dot(o.transform.localRotation(), want));
            EXPECT_NEAR(dot, 1.0f, 1e-5f);
        }
        Run(0.5);
        EXPECT_NEAR(std::fabs(glm::dot(o.transform.localRotation(), EulerMath::FromEuler(c.to))), 1.0f, 1e-5f);
    }
}

TEST_F(TweenMotionTest, JumpsPeakAtTheHeightAndEndAtTheTarget)
{
    struct Case
    {
        int jumps;
        double at;
        float hop;  // share of the height above the ground track
    };
    // Each hop is 4f(1 − f) over its slice of time.
    const Case cases[] = {
        {1, 0.25, 0.75f}, {1, 0.5, 1.0f}, {1, 0.75, 0.75f},
        {2, 0.25, 1.0f},  {2, 0.5, 0.0f}, {2, 0.75, 1.0f},
    };
    const glm::vec3 from{0, 0, 0}, to{4, -2, 8};
    const float height = 1.5f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.at);
        SceneObject& o = scene->CreateObject("Product");
        Tween t = Tweens::LocalJump(o.transform, to, height, c.jumps, 1.0f).SetEase(Ease::Linear);
        Run(c.at);
        glm::vec3 ground = from + (to - from) * static_cast<float>(c.at);
        ExpectVec(o.transform.localPosition(), ground + glm::vec3(0, height * c.hop, 0));
        Run(1.0 - c.at);
        // The comparison is exact on purpose: the end must be the target itself, with no rounding
        // left from the hop.
        EXPECT_EQ(o.transform.localPosition(), to);
        EXPECT_FALSE(t.IsActive());
    }

    // The default ease shapes the ground track, not the hop.
    SceneObject& o = scene->CreateObject("Eased");
    Tweens::LocalJump(o.transform, to, height, 1, 1.0f);
    Run(0.5);
    // At half time the ease gives 0.75, so the ground is at (3, -1.5, 6), while the hop is at its
    // full 1.5 and brings y to 0. A hop that followed the ease would reach only 1.125.
    ExpectVec(o.transform.localPosition(), to * 0.75f + glm::vec3(0, height, 0));
}

TEST_F(TweenMotionTest, WorldMovesWorkUnderAMovedParent)
{
    SceneObject& parent = scene->CreateObject("Shelf");
    parent.transform.SetLocalPosition({10, 5, 0});
    SceneObject& child = scene->CreateObject("Item", &parent);
    child.transform.SetLocalPosition({1, 0, 0});  // world (11, 5, 0)

    Tweens::MoveY(child.transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(child.transform.position(), {11, 3, 0});
    Run(0.5);
    ExpectVec(child.transform.position(), {11, 1, 0});
    // The parent is only shifted, so world y 1 under a parent at 5 is local y -4.
    ExpectVec(child.transform.localPosition(), {1, -4, 0});

    Tweens::Jump(child.transform, {0, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectVec(child.transform.position(), {5.5f, 0.5f + 2.0f, 0});
    Run(0.5);
    ExpectVec(child.transform.position(), {0, 0, 0});
}

TEST_F(TweenMotionTest, AxisMovesOnDifferentAxesRunSideBySide)
{
    SceneObject& o = scene->CreateObject("Box");
    o.transform.SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveX(o.transform, 5.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveZ(o.transform, -1.0f, 0.5f).SetEase(Ease::Linear);
    Run(0.25);
    // After 0.25 s x has gone a quarter of the way from 1 to 5, and z half of the way from 3 to -1
    // because its tween lasts 0.5 s. Neither tween may write back the other's axis, and y stays 2.
    ExpectVec(o.transform.localPosition(), {2, 2, 1});
    Run(0.75);
    ExpectVec(o.transform.localPosition(), {5, 2, -1});
}

TEST_F(TweenMotionTest, ScalesFadesAndFillsReachTheirValuesThroughTheEase)
{
    SceneObject& o = scene->CreateObject("Panel");
    auto& group = o.AddComponent<CanvasGroup>();
    auto& image = o.AddComponent<Image>();
    auto& text = o.AddComponent<Text>();
    group.alpha = 0.0f;
    image.fillAmount = 1.0f;
    text.color = {1, 1, 1, 1};
    o.transform.SetLocalScale(glm::vec3(1.0f));

    Tweens::Fade(group, 1.0f, 1.0f);
    Tweens::FillAmount(image, 0.0f, 1.0f);
    Tweens::Fade(text, 0.2f, 1.0f);
    Tweens::Fade(image, 0.5f, 1.0f);  // colour alpha: a property of its own beside the fill
    Tweens::Scale(o.transform, 3.0f, 1.0f);
    Run(0.5);
    // From 1 - (1 - 0.5)^2. The text alpha, for example, goes from 1 towards 0.2 and stands at 1 -
    // 0.8 * 0.75 = 0.4.
    const float e = 0.75f;  // ease-out quad at one half
    EXPECT_NEAR(group.alpha, e, 1e-5f);
    EXPECT_NEAR(image.fillAmount, 1.0f - e, 1e-5f);
    EXPECT_NEAR(text.color.a, 1.0f - 0.8f * e, 1e-5f);
    EXPECT_NEAR(image.color.a, 1.0f - 0.5f * e, 1e-5f);
    ExpectVec(o.transform.localScale(), glm::vec3(1.0f + 2.0f * e));
    Run(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.2f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(o.transform.localScale(), glm::vec3(3.0f));
}
}
