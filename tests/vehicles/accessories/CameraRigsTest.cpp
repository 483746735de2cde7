// The vehicle cameras' maths: the orbit camera's input area, angles, zoom and
// placement; the follow camera's spring; the angle smoothing under them.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"
#include "vehicles/accessories/KTFollowCamera.h"
#include "vehicles/accessories/KTOrbitCamera.h"

namespace
{
class CameraRigsTest : public SceneFixture
{
protected:
    // The view size fixes the pixel bounds of the middle area, so the points below fit only a 1000
    // × 500 view.
    CameraRigsTest()
    {
        scene->Service<Renderer>().SetViewSize(1000, 500);
        target = &scene->CreateObject("Target");
        target->transform.SetPosition({2.0f, 1.0f, 3.0f});
    }
    // Places the camera level with the target and straight behind it, from z -7 to z 3, so the
    // distance it measures is exactly 10. Callers run a Step before they rely on that distance.
    KTOrbitCamera& Orbit()
    {
        SceneObject& o = scene->CreateObject("Orbit");
        o.transform.SetPosition({2.0f, 1.0f, -7.0f});
        auto& c = o.AddComponent<KTOrbitCamera>();
        c.target = target;
        return c;
    }
    Input& in() { return Input::Of(*scene); }
    SceneObject* target = nullptr;
    // The middle 30 % of a 1000 × 500 view: x 350..650, y 175..325.
    const glm::vec2 inside{500.0f, 250.0f};
    // Only x lies outside; y is the same as for the inside point.
    const glm::vec2 outside{200.0f, 250.0f};
};
}

TEST(OrbitCameraArea, TheCentralAreaHoldsItsLowerEdgesAndNotItsUpperOnes)
{
    const glm::vec2 screen{1000.0f, 500.0f};
    struct Case
    {
        glm::vec2 p;
        bool in;
    };
    // The area is half open: 0.3 of 1000 centred gives x from 350 up to but not including 650, and
    // 0.3 of 500 gives y from 175 up to 325. Each point that fails does so in one coordinate only,
    // so each edge is tested by itself.
    for (const Case& c : std::vector<Case>{{{500, 250}, true},
                                           {{350, 175}, true},
                                           {{649.9f, 324.9f}, true},
                                           {{650, 250}, false},
                                           {{500, 325}, false},
                                           {{349.9f, 250}, false},
                                           {{500, 174.9f}, false}})
        EXPECT_EQ(KTOrbitCamera::InMiddleArea(c.p, screen, 0.3f), c.in) << c.p.x << ", " << c.p.y;
}

TEST(OrbitCameraPlace, TheCameraStandsTheDistanceBackAlongItsAnglesFromTheTarget)
{
    const glm::vec3 t{1.0f, 2.0f, 3.0f};
    struct Case
    {
        float yaw, pitch;
        glm::vec3 expected;
    };
    // At a pitch of 45 degrees the height and the ground distance are equal, each 10 / √2, about
    // 7.07.
    const float d = 10.0f, r = d / std::sqrt(2.0f);
    for (const Case& c : std::vector<Case>{
             {0, 0, t - glm::vec3(0, 0, d)},          // level, behind along -z
             {90, 0, t - glm::vec3(d, 0, 0)},         // turned right: behind along -x
             {0, 90, t + glm::vec3(0, d, 0)},         // looking straight down: above
             {0, 45, t + glm::vec3(0, r, -r)},        // the default pitch: up and back
             {180, 45, t + glm::vec3(0, r, r)},
         })
    {
        const glm::vec3 p = KTOrbitCamera::OrbitPosition(t, c.yaw, c.pitch, d);
        EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-4f) << c.yaw << " / " << c.pitch;
    }
}

TEST_F(CameraRigsTest, TheOrbitCameraMeasuresItsDistanceAndLooksAtTheTarget)
{
    KTOrbitCamera& c = Orbit();
    // The first frame takes the distance from where the camera was placed; after that the camera
    // moves to its own angles.
    Step();
    EXPECT_NEAR(c.distance, 10.0f, 1e-4f);
    // The camera eases towards its angles, so it needs time before its place can be compared.
    StepSeconds(2.0);
    // Settled at the default angles (yaw 0, pitch 45): up and back, looking at the target.
    const glm::vec3 p = c.transform().position();
    const float r = 10.0f / std::sqrt(2.0f);
    // With the target at (2, 1, 3) the camera should stand near (2, 8.07, -4.07).
    EXPECT_NEAR(glm::length(p - (target->transform.position() + glm::vec3(0, r, -r))), 0.0f, 0.01f);
    const glm::vec3 toTarget = glm::normalize(target->transform.position() - p);
    // A dot product of 0.9999 allows less than one degree between the view direction and the
    // target.
    EXPECT_GT(glm::dot(c.transform().forward(), toTarget), 0.9999f);
}

TEST_F(CameraRigsTest, ADragTurnsTheOrbitOnlyInsideTheMiddleArea)
{
    KTOrbitCamera& c = Orbit();
    Step();
    // Outside the area: nothing.
    in().OnMouseMove(outside, {0, 0});
    in().OnMouseButton(MouseButton::Left, true);
    // The press gets a frame of its own without movement, so the drag that follows is the only
    // motion that could count.
    Step();
    in().OnMouseMove(outside, {40, 20});
    Step();
    EXPECT_FLOAT_EQ(c.wantedYaw(), 0.0f);
    EXPECT_FLOAT_EQ(c.wantedPitch(), 45.0f);
    in().OnMouseButton(MouseButton::Left, false);
    // The button is let go for a frame, so the press inside the area starts a new drag.
    Step();
    // Inside: yaw += speed × "Mouse X", pitch −= speed × "Mouse Y" (0.1 axis units per pixel).
    in().OnMouseMove(inside, {0, 0});
    in().OnMouseButton(MouseButton::Left, true);
    Step();
    in().OnMouseMove(inside, {40, 20});
    Step();
    // The drag asks for yaw 20 and pitch 35. These are the wanted angles, which take the whole
    // movement at once, while the camera itself eases after them.
    EXPECT_NEAR(c.wantedYaw(), 5.0f * 4.0f, 1e-4f);
    EXPECT_NEAR(c.wantedPitch(), 45.0f - 5.0f * 2.0f, 1e-4f);
    // The pitch stays within 5..90.
    in().OnMouseMove(inside, {0, 400});
    Step();
    // Unlimited, the pitch would be 35 - 5 × 40 = -165.
    EXPECT_FLOAT_EQ(c.wantedPitch(), 5.0f);
    in().OnMouseMove(inside, {0, -4000});
    Step();
    // Unlimited, it would be 5 + 5 × 400 = 2005, starting from the limited value.
    EXPECT_FLOAT_EQ(c.wantedPitch(), 90.0f);
}

TEST_F(CameraRigsTest, TheWheelForwardZoomsInAndAPinchSpreadZoomsOut)
{
    KTOrbitCamera& c = Orbit();
    Step();
    ASSERT_NEAR(c.distance, 10.0f, 1e-4f);
    in().OnWheel(2.0f);  // 0.2 axis units: distance − 0.2 × 10
    Step();
    // The wheel sets a goal of 8 and the distance eases towards it: still on the way after a
    // quarter second, there after the rest.
    StepSeconds(0.25);
    EXPECT_GT(c.distance, 8.0f);
    EXPECT_LT(c.distance, 10.0f) << "halfway through the zoom";
    StepSeconds(0.5);
    EXPECT_NEAR(c.distance, 8.0f, 1e-4f);

    // Two fingers inside the area spreading apart.
    in().OnTouch(1, TouchPhase::Began, inside - glm::vec2(20, 0));
    in().OnTouch(2, TouchPhase::Began, inside + glm::vec2(20, 0));
    // This frame records the starting gap of 40 pixels; the next one sees 70, and only the
    // difference of 30 zooms.
    Step();
    in().OnTouch(1, TouchPhase::Moved, inside - glm::vec2(35, 0));
    in().OnTouch(2, TouchPhase::Moved, inside + glm::vec2(35, 0));
    Step();
    StepSeconds(0.6);
    // 30 pixels wider × zoom speed 10 × one frame's time.
    EXPECT_NEAR(c.distance, 8.0f + 30.0f * 10.0f / 60.0f, 1e-3f);

    // While two fingers rest on the screen the wheel is not read.
    in().OnWheel(1.0f);
    Step();
    StepSeconds(0.6);
    // Had the wheel been read, its 0.1 axis units would have brought the distance down from 13 to
    // 12.
    EXPECT_NEAR(c.distance, 8.0f + 30.0f * 10.0f / 60.0f, 1e-3f);
    in().OnTouch(1, TouchPhase::Ended, inside - glm::vec2(35, 0));
    in().OnTouch(2, TouchPhase::Ended, inside + glm::vec2(35, 0));
    // Lets frames pass without touches, so that the wheel is read again.
    Step(2);
    // The zoom never leaves 5..15.
    in().OnWheel(100.0f);
    Step();
    StepSeconds(0.6);
    // The request is 10 axis units × 10 = 100 nearer than 13, so only the lower limit can give 5.
    EXPECT_FLOAT_EQ(c.distance, 5.0f);
}

TEST_F(CameraRigsTest, APinchWithAFingerOutsideTheAreaIsIgnored)
{
    KTOrbitCamera& c = Orbit();
    Step();
    in().OnTouch(1, TouchPhase::Began, inside);
    in().OnTouch(2, TouchPhase::Began, outside);
    Step();
    in().OnTouch(1, TouchPhase::Moved, inside + glm::vec2(30, 10));
    in().OnTouch(2, TouchPhase::Moved, outside - glm::vec2(30, 0));
    Step();
    // The gap grows by about 60 pixels, which would take the distance up to its limit of 15 if
    // this counted as a pinch.
    StepSeconds(0.6);
    EXPECT_NEAR(c.distance, 10.0f, 1e-4f);
    // The finger inside the area must not be taken for a drag on its own either.
    EXPECT_FLOAT_EQ(c.wantedYaw(), 0.0f);
}

TEST(AngleSmoothing, GoesTheShortWayRoundAndSettlesWithoutOvershoot)
{
    float v = 0.0f, a = 350.0f;
    float last = a;
    for (int i = 0; i < 120; ++i)
    {
        // The velocity is carried from call to call through v, so one variable has to serve the
        // whole movement.
        a = EulerMath::SmoothDampAngle(a, 10.0f, v, 0.1f, 1.0f / 60.0f);
        EXPECT_GE(a, last - 1e-4f) << "through 360, never back through 180";
        last = a;
    }
    // The result is not wrapped: the short way from 350 to 10 is 20 degrees forward, which ends at
    // 370.
    EXPECT_NEAR(a, 370.0f, 1e-3f);
    // Critically damped: after one smoothing time most of the way is done, and no overshoot.
    v = 0.0f;
    float x = 0.0f, most = 0.0f;
    // Six frames of 1/60 second make up the smoothing time of 0.1. The velocity was reset above,
    // as what was left from the angle run would otherwise carry over.
    for (int i = 0; i < 6; ++i) x = EulerMath::SmoothDamp(x, 1.0f, v, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(x, 0.5f);
    // Keeps the highest value over ten more seconds, so a brief overshoot that later settles would
    // still be caught.
    for (int i = 0; i < 600; ++i) most = std::max(most, x = EulerMath::SmoothDamp(x, 1.0f, v, 0.1f, 1.0f / 60.0f));
    EXPECT_LE(most, 1.0f);
}

TEST(FollowSpring, EachStepPullsAcrossTheGroundAndKeepsTheVerticalVelocity)
{
    const glm::vec3 v{1.0f, 7.0f, -2.0f};
    const glm::vec3 p{0.0f, 0.0f, 0.0f}, wanted{4.0f, 100.0f, -6.0f};
    // Along x the pull is 0.5 × 4 - 0.3 × 1 = 1.7, and over 0.02 s the velocity goes from 1 to
    // 1.034. The wanted height of 100 has no influence.
    const glm::vec3 out = KTFollowCamera::SpringVelocity(v, p, wanted, 0.5f, 0.3f, 0.02f);
    EXPECT_NEAR(out.x, 1.0f + (0.5f * 4.0f - 0.3f * 1.0f) * 0.02f, 1e-6f);
    EXPECT_NEAR(out.z, -2.0f + (0.5f * -6.0f - 0.3f * -2.0f) * 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(out.y, 7.0f);
}

TEST_F(CameraRigsTest, TheFollowCameraHoldsItsHeightAndLooksAtTheTargetEachStep)
{
    target->transform.SetRotation(EulerMath::Yaw(90.0f));
    SceneObject& o = scene->CreateObject("Follow");
    o.transform.SetPosition({0.0f, 0.0f, 0.0f});
    auto& f = o.AddComponent<KTFollowCamera>();
    f.target = target;
    f.offset = {0.0f, 2.0f, -5.0f};
    f.horizontalSpringConstant = 0.5f;
    f.horizontalDampingConstant = 0.3f;
    frameTime = 0.02;  // one fixed step a frame
    Step(2);
    // Wanted: the target's local (0, 2, -5) turned a quarter right = world (2 - 5, 3, 3).
    const glm::vec3 wanted{-3.0f, 3.0f, 3.0f};
    const glm::vec3 p0 = o.transform.position(), v0 = f.currentVelocity();
    ASSERT_NE(v0.x, 0.0f) << "the spring has begun to pull";
    Step();
    const glm::vec3 v = f.currentVelocity();
    EXPECT_NEAR(v.x, v0.x + (0.5f * (wanted.x - p0.x) - 0.3f * v0.x) * 0.02f, 1e-5f);
    EXPECT_NEAR(v.z, v0.z + (0.5f * (wanted.z - p0.z) - 0.3f * v0.z) * 0.02f, 1e-5f);
    // The place moves by the new velocity, not the one from before the step, so the velocity must
    // be updated first.
    EXPECT_NEAR(o.transform.position().x, p0.x + v.x * 0.02f, 1e-5f);
    EXPECT_NEAR(o.transform.position().z, p0.z + v.z * 0.02f, 1e-5f);
    StepSeconds(0.5);
    // Height is the target's 1 plus the offset's 2 and is held without the spring, so it is exact
    // while the ground position is still on its way.
    EXPECT_NEAR(o.transform.position().y, 1.0f + 2.0f, 1e-5f);
    const glm::vec3 toTarget = glm::normalize(target->transform.position() - o.transform.position());
    EXPECT_GT(glm::dot(o.transform.forward(), toTarget), 0.9999f);
    // A stiff spring with critical damping settles on the wanted place across the ground.
    f.horizontalSpringConstant = 16.0f;
    // For a unit mass critical damping is 2 × √16 = 8, so the two constants have to change
    // together; less damping would overshoot, more would creep.
    f.horizontalDampingConstant = 8.0f;
    StepSeconds(5.0);
    EXPECT_NEAR(o.transform.position().x, wanted.x, 0.01f);
    EXPECT_NEAR(o.transform.position().z, wanted.z, 0.01f);
}
