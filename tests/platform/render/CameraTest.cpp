/*
 * Checks how a camera maps world points to pixels and back, that its matrices agree with that
 * mapping, and which camera counts as the main one. The fixture's helper gives each camera a 60°
 * view on a 1280×720 target, so expected pixels can be worked out by hand. One test pins the
 * mapping to such hand-made points; the ray and matrix tests then use it as their reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/MathUtil.h"
#include "support/SceneFixture.h"

namespace
{
class CameraTest : public SceneFixture
{
protected:
    // Adds a new object on every call, so cameras pile up in the fixture's scene; tests reach
    // theirs through the returned reference.
    Camera& MakeCamera(const glm::vec3& pos, const glm::vec3& euler)
    {
        SceneObject& o = scene->CreateObject("Camera");
        o.transform.SetPosition(pos);
        o.transform.SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.fieldOfView = 60.0f;
        c.pixelWidth = 1280;
        c.pixelHeight = 720;
        return c;
    }
};

// Pinhole model: at depth z the view spans ±z·tan(fov/2) vertically and
// ±z·tan(fov/2)·aspect horizontally.
const float kTan = std::tan(glm::radians(30.0f));
// The float literals matter: integer division would give 1 instead of about 1.778.
const float kAspect = 1280.0f / 720.0f;
}

TEST_F(CameraTest, WorldToScreenPointFollowsThePinholeModel)
{
    struct Case
    {
        const char* what;
        glm::vec3 camPos, camEuler, world, screen;
    } cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * kTan, 10}, {640, 720, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {10 * kTan * kAspect, 0, 10}, {1280, 360, 10}},
        {"lower left quarter", {0, 0, 0}, {0, 0, 0}, {-2 * kTan * kAspect, -2 * kTan, 4}, {320, 180, 4}},
        {"moved camera", {5, 1, -2}, {0, 0, 0}, {5, 1, 8}, {640, 360, 10}},
        // Yaw 90 turns right: forward is +X and right is −Z.
        {"yawed", {0, 0, 0}, {0, 90, 0}, {10, 0, -10 * kTan * kAspect}, {1280, 360, 10}},
        // Pitch 90 looks down: forward is −Y; up on screen is +Z.
        {"pitched down", {0, 0, 0}, {90, 0, 0}, {0, -5, 5 * kTan}, {640, 720, 5}},
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {640, 360, -5}},
    };
    // In the lower left quarter row, depth 4 gives a half height of 4·tan 30° and y lies half of
    // that below the centre, so the expected pixel is 360 − 180 = 180.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Camera& cam = MakeCamera(c.camPos, c.camEuler);
        glm::vec3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayPassesBackThroughTheProjectedPoint)
{
    Camera& cam = MakeCamera({1, 2, 3}, {20, -35, 0});
    const glm::vec3 points[] = {{0, 0, 12}, {4, -1, 9}, {-6, 5, 20}, {1, 2, 4}};
    for (const glm::vec3& p : points)
    {
        glm::vec3 s = cam.WorldToScreenPoint(p);
        // Only x and y go in, so the ray carries no depth; ScreenToWorldPoint below also takes s.z
        // and must therefore land on p itself.
        ViewRay r = cam.ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
        glm::vec3 toP = p - r.origin;
        // p lies on the ray: no part of it is off the ray's line.
        glm::vec3 off = toP - r.direction * glm::dot(toP, r.direction);
        EXPECT_NEAR(glm::length(off), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(glm::distance(cam.ScreenToWorldPoint(s), p), 0.0f, 1e-3f);
    }
    glm::vec3 fwd = cam.ScreenPointToRay({640, 360}).direction;
    EXPECT_NEAR(glm::distance(fwd, cam.transform().forward()), 0.0f, 1e-5f);
}

TEST_F(CameraTest, ProjectionMatchesTheScreenMapping)
{
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 50.0f;
    glm::mat4 vp = cam.ProjectionMatrix() * cam.ViewMatrix();
    // In OpenGL's depth range the near plane maps to −1 and the far plane to +1 after the divide
    // by w.
    struct Case { glm::vec3 p; float ndcZ; } cases[] = {{{0, 0, 0.5f}, -1.0f}, {{0, 0, 50.0f}, 1.0f}};
    for (const Case& c : cases)
    {
        glm::vec4 clip = vp * glm::vec4(c.p, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, c.ndcZ, 1e-4f);
    }
    glm::vec4 clip = vp * glm::vec4(3.0f, -1.0f, 7.0f, 1.0f);
    glm::vec3 s = cam.WorldToScreenPoint({3.0f, -1.0f, 7.0f});
    // Maps −1..1 to pixels: x = 3 at depth 7 gives about 0.418, hence about 907 of 1280.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f, s.x, 0.01f);
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 720.0f, s.y, 0.01f);
}

// The steps build on each other: the tag beats creation order, and a disabled component or an
// inactive object drops its camera from the choice.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera)
{
    Camera& plain = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &plain);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &plain);
    plain.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
