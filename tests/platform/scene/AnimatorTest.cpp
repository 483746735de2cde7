/*
 * Steps a scene holding one animated object and reads its transform to see how a bool parameter
 * drives a motion. The fixture registers the motion, the tests flip the bool, and the pose changes
 * only as frames are stepped.
 */
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Animator.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

namespace
{
class AnimatorTest : public SceneFixture
{
protected:
    AnimatorTest()
    {
        door = &scene->CreateObject("Door");
        anim = &door->AddComponent<Animator>();
        Animator::BoolMotion m;
        m.parameter = "IsOpen";
        m.onPosition = {0.0f, 0.0f, -2.0f};
        m.onRotation = EulerMath::Yaw(90.0f);
        m.duration = 1.0f;
        anim->motions.push_back(m);
    }
    SceneObject* door = nullptr;
    Animator* anim = nullptr;
};
}

TEST_F(AnimatorTest, ABoolSwingsTheMotionToItsPoseOverItsDurationAndBackFromWhereItIs)
{
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    anim->SetBool("IsOpen", true);
    StepSeconds(0.5);
    // Halfway in time is halfway along the eased swing (the ease is symmetric).
    EXPECT_NEAR(door->transform.localPosition().z, -1.0f, 0.05f);
    // 0.5 + 0.6 = 1.1 s passes the 1 s duration, so the end pose is tested with a tight tolerance.
    StepSeconds(0.6);
    EXPECT_NEAR(door->transform.localPosition().z, -2.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(door->transform.localRotation())), 90.0f, 0.01f);

    // Shut again after a quarter: back from a quarter of the way, not from the open pose.
    anim->SetBool("IsOpen", false);
    StepSeconds(0.25);
    anim->SetBool("IsOpen", true);
    // One frame after reopening, a restart from shut would be near z = 0 and a jump to open would
    // be at -2; both bounds together exclude these.
    Step();
    EXPECT_LT(door->transform.localPosition().z, -1.5f);
    EXPECT_GT(door->transform.localPosition().z, -2.0f + 1e-3f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsThePoseAndAMotionAtRestLeavesThePoseStampAlone)
{
    anim->SetEnabled(false);
    anim->SetBool("IsOpen", true);
    StepSeconds(1.0);
    EXPECT_EQ(door->transform.localPosition(), glm::vec3(0.0f));
    anim->SetEnabled(true);
    StepSeconds(1.1);
    // Taken once the motion has finished. Even rewriting an identical pose could change the stamp,
    // so the idle frames must not touch the transform.
    const uint64_t stamp = door->transform.poseStamp();
    Step(3);
    EXPECT_EQ(door->transform.poseStamp(), stamp);
    EXPECT_FLOAT_EQ(Animator::Ease(0.5f), 0.5f);
    // Time past the end is clamped to the end pose.
    EXPECT_FLOAT_EQ(Animator::Ease(2.0f), 1.0f);
}
