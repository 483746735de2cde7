/*
 * Checks how the CameraBrain service picks one VirtualCamera and moves the real Camera to it. The
 * tests create virtual cameras, change their priority, enabled state or targets, and then either
 * ask Live and State directly or run frames and read the Camera's transform and field of view.
 * Blends advance with frames, so exact frame counts matter: the frame that notices a switch starts
 * the blend at zero and the later ones move it.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/MathUtil.h"
#include "support/SceneFixture.h"

namespace
{
class CameraBrainTest : public SceneFixture
{
protected:
    CameraBrainTest()
    {
        SceneObject& o = scene->CreateObject("Main Camera");
        camera = &o.AddComponent<Camera>();
    }
    VirtualCamera& MakeVirtual(const std::string& name, int priority, const glm::vec3& pos, float fov = 60.0f)
    {
        SceneObject& o = scene->CreateObject(name);
        o.transform.SetPosition(pos);
        VirtualCamera& v = o.AddComponent<VirtualCamera>();
        // Priority is a plain field written after the component exists, so the brain has to read
        // its current value when it chooses.
        v.priority = priority;
        v.fieldOfView = fov;
        return v;
    }
    CameraBrain& brain() { return scene->Service<CameraBrain>(); }
    // Owned by the scene and valid only as long as that scene lives.
    Camera* camera = nullptr;
};
}

TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityEnabledOneLatestOnTies)
{
    struct Cam { const char* name; int priority; bool enabled; bool active; };
    struct Case { const char* what; std::vector<Cam> cams; const char* live; } cases[] = {
        {"highest wins", {{"A", 1, true, true}, {"B", 5, true, true}, {"C", 3, true, true}}, "B"},
        {"disabled skipped", {{"A", 1, true, true}, {"B", 5, false, true}, {"C", 3, true, true}}, "C"},
        {"inactive object skipped", {{"A", 1, true, true}, {"B", 5, true, false}}, "A"},
        {"tie: latest enabled", {{"A", 2, true, true}, {"B", 2, true, true}, {"C", 1, true, true}}, "B"},
        {"negative priority still live", {{"A", -3, true, true}}, "A"},
        {"none", {{"A", 4, false, true}}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The old scene is torn down before the next is built, so no two exist together. The
        // fixture's camera pointer dies with it and must not be used in this test.
        scene.reset();
        scene = std::make_unique<Scene>();
        for (const Cam& k : c.cams)
        {
            VirtualCamera& v = MakeVirtual(k.name, k.priority, {});
            v.SetEnabled(k.enabled);
            v.gameObject().SetActive(k.active);
        }
        // No frame has run and the new scene has no Camera, so the choice must be made on demand
        // from the virtual cameras alone.
        VirtualCamera* live = brain().Live();
        if (!c.live) EXPECT_EQ(live, nullptr);
        else
        {
            ASSERT_NE(live, nullptr);
            EXPECT_EQ(live->gameObject().name, c.live);
        }
    }
}

TEST_F(CameraBrainTest, ReenablingACameraMakesItTheLatestOnATie)
{
    VirtualCamera& a = MakeVirtual("A", 1, {});
    VirtualCamera& b = MakeVirtual("B", 1, {});
    EXPECT_EQ(brain().Live(), &b);
    a.SetEnabled(false);
    // Switching off and on moves A behind B in the order of enabling, although A was created
    // first; the tie then goes to A.
    a.SetEnabled(true);
    EXPECT_EQ(brain().Live(), &a);
}

TEST_F(CameraBrainTest, FirstLiveCameraIsACutAndAChangeBlendsWithEaseOverHalfASecond)
{
    MakeVirtual("A", 10, {0, 0, 0}, 40.0f);
    VirtualCamera& b = MakeVirtual("B", 5, {10, 0, 0}, 80.0f);
    // With no earlier live camera there is nothing to blend from, so the output takes A's pose and
    // field of view in the first frame.
    Step();
    EXPECT_FALSE(brain().isBlending());
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(camera->fieldOfView, 40.0f, 1e-4f);

    b.priority = 20;
    Step();  // the switch frame: the output still shows A
    EXPECT_TRUE(brain().isBlending());
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-5f);

    // Ease w(t) = 3t² − 2t³ of t = elapsed / 0.5 s, frames of 1/60 s.
    struct Sample { int frames; float t; } samples[] = {{6, 0.2f}, {9, 0.5f}, {9, 0.8f}};
    // Frames add up across samples: 6, 15 and 24 frames are 0.1, 0.25 and 0.4 s, or t = 0.2, 0.5
    // and 0.8. At t = 0.2, w = 0.04 × 2.6 = 0.104, so x is 1.04 and the field of view 44.16.
    for (const Sample& s : samples)
    {
        Step(s.frames);
        float w = s.t * s.t * (3.0f - 2.0f * s.t);
        // The progress is the plain time fraction, before easing; only the pose and field of view
        // follow w.
        EXPECT_NEAR(brain().blendProgress(), s.t, 1e-4f);
        EXPECT_NEAR(camera->transform().position().x, 10.0f * w, 1e-3f) << "t=" << s.t;
        EXPECT_NEAR(camera->fieldOfView, 40.0f + 40.0f * w, 1e-3f) << "t=" << s.t;
    }
    Step(6);  // elapsed 0.5 s: arrived
    EXPECT_FALSE(brain().isBlending());
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(camera->fieldOfView, 80.0f, 1e-4f);
}

TEST_F(CameraBrainTest, BlendRotatesAndFollowsAMovingTarget)
{
    VirtualCamera& a = MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", 1, {0, 0, 0});
    b.transform().SetEulerAngles({0, 90, 0});
    Step();
    b.priority = 20;
    // One frame to notice the switch, then 15 / 60 = 0.25 s, half of the blend time.
    Step(1 + 15);  // halfway: w = 0.5 → yaw 45
    EXPECT_NEAR(EulerMath::DeltaAngle(0.0f, camera->transform().eulerAngles().y), 45.0f, 0.05f);
    // The target moving mid-blend is tracked: the blend ends exactly on it.
    b.transform().SetPosition({0, 3, 0});
    // These 15 frames complete the half second. Reaching y = 3 requires reading B's pose during
    // the blend instead of keeping the one from its start.
    Step(15);
    EXPECT_NEAR(camera->transform().position().y, 3.0f, 1e-5f);
    // Disabling the live one blends back to A.
    b.SetEnabled(false);
    Step();
    EXPECT_EQ(brain().Live(), &a);
    EXPECT_TRUE(brain().isBlending());
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheView)
{
    SceneObject& car = scene->CreateObject("Car");
    car.transform.SetPosition({1, 0, 0});
    car.transform.SetEulerAngles({0, 90, 0});  // forward +X
    SceneObject& aim = scene->CreateObject("Aim");
    VirtualCamera& v = MakeVirtual("Chase", 10, {50, 50, 50});
    v.SetFollow(&car.transform);
    v.followOffset = {0, 2, -5};  // 5 m behind, 2 m up, in the car's frame
    CameraState s = v.State();
    // The car's forward is +X, so 5 m behind it is -5 in x: (1, 0, 0) + (-5, 2, 0) = (-4, 2, 0).
    EXPECT_NEAR(glm::distance(s.position, glm::vec3(-4, 2, 0)), 0.0f, 1e-4f);
    // Without a look-at target the view takes the heading of the followed object.
    EXPECT_NEAR(glm::distance(s.rotation * kForward, glm::vec3(1, 0, 0)), 0.0f, 1e-4f);

    // Placed level with the camera position found above and 10 m further along z, so the expected
    // view direction is exactly +Z and differs from the car's heading.
    aim.transform.SetPosition({-4, 2, 10});
    v.SetLookAt(&aim.transform);
    s = v.State();
    EXPECT_NEAR(glm::distance(s.rotation * kForward, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(s.rotation * kUp, glm::vec3(0, 1, 0)), 0.0f, 1e-4f);

    // A destroyed target is forgotten: the camera falls back to its own transform.
    scene->Destroy(car);
    scene->Destroy(aim);
    // The frame lets the destruction take effect before the state is read again.
    Step();
    s = v.State();
    // Getting the original position back also shows that following never overwrote the virtual
    // camera's own transform.
    EXPECT_NEAR(glm::distance(s.position, glm::vec3(50, 50, 50)), 0.0f, 1e-4f);
}
