/*
 * Pins down the transform rules that other scene code relies on: the meaning of Euler angles, how
 * poses combine through parents, child order, and when the pose stamp changes. Rotations are
 * judged by where they send an axis or by comparing quaternions, since one rotation can have
 * several sets of angles. The hierarchy tests build on their own earlier steps, so their
 * statements cannot be reordered freely.
 */
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace
{
// Compares each component separately, so a failure shows which axis is off.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
using TransformTest = SceneFixture;
}

TEST_F(TransformTest, EulerConventionPitchDownYawRight)
{
    struct Case
    {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const float s = std::sqrt(0.5f);
    // Angles are in degrees. A positive pitch looks down and a negative one up: -45 gives (0,
    // 0.707, 0.707). Roll turns about the forward axis and leaves it unchanged.
    for (auto c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}},
                   Case{{-45, 0, 0}, {0, s, s}}, Case{{0, 0, 90}, {0, 0, 1}}})
    {
        ExpectVec(EulerMath::FromEuler(c.euler) * kForward, c.forward);
    }
    // Roll turns the right vector toward up... about the forward axis.
    ExpectVec(EulerMath::FromEuler({0, 0, 90}) * kRight, {0, 1, 0});
}

TEST_F(TransformTest, EulerRoundTripsInZeroTo360)
{
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{350, 200, 5}, glm::vec3{45, 300, 270}, glm::vec3{80, 0, 0}})
    {
        glm::vec3 back = EulerMath::ToEuler(EulerMath::FromEuler(e));
        glm::quat a = EulerMath::FromEuler(e), b = EulerMath::FromEuler(back);
        // q and -q are the same rotation, so a dot product of -1 is as good as 1. Comparing
        // rotations also accepts angles that differ from the input.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectVec(EulerMath::ToEuler(EulerMath::FromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // A negative pitch comes back wrapped: -30 becomes 330.
    EXPECT_NEAR(EulerMath::ToEuler(EulerMath::FromEuler({-30, 0, 0})).x, 330.0f, 1e-3f);
}

TEST_F(TransformTest, WorldPoseThroughParentsAndReparentingKeepsIt)
{
    auto& a = scene->CreateObject("A");
    a.transform.SetPosition({10, 0, 0});
    a.transform.SetEulerAngles({0, 90, 0});
    a.transform.SetLocalScale({2, 2, 2});
    auto& b = scene->CreateObject("B", &a);
    b.transform.SetLocalPosition({0, 0, 1});
    ExpectVec(b.transform.position(), {12, 0, 0});  // local +Z turned to +X, scaled by 2
    ExpectVec(b.transform.forward(), {1, 0, 0});

    auto& c = scene->CreateObject("C");
    c.transform.SetPosition({0, 5, 0});
    // The true keeps the world pose and recomputes the local one. C is neither turned nor scaled,
    // so the local position is (12, 0, 0) - (0, 5, 0) = (12, -5, 0).
    b.transform.SetParent(&c.transform, true);
    ExpectVec(b.transform.position(), {12, 0, 0});
    ExpectVec(b.transform.forward(), {1, 0, 0});
    ExpectVec(b.transform.lossyScale(), {2, 2, 2});
    ExpectVec(b.transform.localPosition(), {12, -5, 0});

    // The false keeps the local numbers and lets the world pose change with the new parent.
    b.transform.SetParent(&a.transform, false);
    ExpectVec(b.transform.localPosition(), {12, -5, 0});
    EXPECT_EQ(b.Path(), "A/B");
}

TEST_F(TransformTest, ChildOrderAndSiblingIndex)
{
    auto& p = scene->CreateObject("P");
    auto& a = scene->CreateObject("a", &p);
    auto& b = scene->CreateObject("b", &p);
    auto& c = scene->CreateObject("c", &p);
    EXPECT_EQ(c.transform.GetSiblingIndex(), 2);
    // Moving c to the front shifts a and b back by one and keeps their order.
    c.transform.SetSiblingIndex(0);
    EXPECT_EQ(p.transform.GetChild(0), &c.transform);
    EXPECT_EQ(p.transform.GetChild(1), &a.transform);
    EXPECT_EQ(p.transform.GetChild(2), &b.transform);
    // Leaves c and b directly under p, and makes a its grandchild.
    a.transform.SetParent(&c.transform);
    EXPECT_EQ(p.transform.childCount(), 2);
    // a now hangs below p through c, so accepting this would close a loop; p stays a root.
    p.transform.SetParent(&a.transform);  // a cycle is refused
    EXPECT_EQ(p.transform.parent(), nullptr);
}

TEST_F(TransformTest, PoseStampChangesWithEveryChangeOfTheWorldPoseAndOnlyThen)
{
    SceneObject& root = scene->CreateObject("Root");
    SceneObject& child = scene->CreateObject("Child", &root);
    SceneObject& other = scene->CreateObject("Other");
    struct Case { const char* what; std::function<void()> change; bool moves; };
    // The rows run in order on the same three objects and depend on each other. Moving Root must
    // change the child's stamp before the reparenting row and must not after it, while Other goes
    // the opposite way.
    const Case cases[] = {
        {"reading the pose", [&] { (void)child.transform.position(); (void)child.transform.localToWorld(); }, false},
        {"its own position", [&] { child.transform.SetLocalPosition({1, 0, 0}); }, true},
        {"two changes before a read", [&] { child.transform.SetLocalScale({2, 2, 2}); child.transform.SetLocalRotation(glm::quat(0, 0, 1, 0)); }, true},
        {"the parent's rotation", [&] { root.transform.SetEulerAngles({0, 90, 0}); }, true},
        {"a sibling object", [&] { other.transform.SetPosition({5, 5, 5}); }, false},
        {"a new parent", [&] { child.transform.SetParent(&other.transform); }, true},
        {"the old parent", [&] { root.transform.SetPosition({9, 0, 0}); }, false},
        {"the new parent's position", [&] { other.transform.SetPosition({0, 1, 0}); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        (void)child.transform.position();  // a reader keeps the stamp it read the pose at
        uint64_t kept = child.transform.poseStamp();
        c.change();
        // Only inequality is checked, so two changes before a read may advance the stamp once or
        // twice.
        EXPECT_EQ(child.transform.poseStamp() != kept, c.moves);
    }
}
