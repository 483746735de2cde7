/*
 * Checks that a frustum built from a clip matrix keeps a sphere when it reaches the volume and
 * rejects it when it lies wholly beyond a plane. One test uses a perspective view, the other an
 * orthographic box, and both run a table of spheres.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

TEST(FrustumTest, SpheresOutsideAnyPlaneAreRejectedAndTouchingOnesKept)
{
    // Looking along +Z from the origin (left-handed), 90° vertical field of view, square view, 0.5 .. 50 m.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // Projection times view takes world points to clip space, so the spheres below are given in
    // world coordinates.
    const Frustum f(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.5f, 50.0f) * view);
    struct Case { const char* what; glm::vec3 center; float radius; bool kept; };
    // Distance to the slanted right plane is (x − z)/√2: x = 12 at z = 10 gives 1.41, beyond
    // radius 1, while x = 11.3 gives 0.92 and is kept.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0.1f, true},
        {"behind the eye", {0, 0, -3}, 1.0f, false},
        {"behind, but wide enough to reach into the view", {0, 0, -3}, 4.0f, true},
        {"past the far plane", {0, 0, 52}, 1.0f, false},
        {"straddling the far plane", {0, 0, 50.5f}, 1.0f, true},
        {"off to the right (45° edge at x = z)", {12, 0, 10}, 1.0f, false},
        {"just touching the right edge", {11.3f, 0, 10}, 1.0f, true},
        {"above the top edge", {0, 14, 10}, 2.0f, false},
        {"below the bottom edge", {0, -14, 10}, 2.0f, false},
        {"in front of the near plane", {0, 0, 0.2f}, 0.1f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.IntersectsSphere(c.center, c.radius), c.kept) << c.what;
}

TEST(FrustumTest, AnOrthographicBoxIsItsSixFaces)
{
    // With no view matrix the box is fixed in view space: x = 2.2 is 0.2 past the face at 2, more
    // than its radius 0.1.
    const Frustum f(glm::orthoLH_NO(-2.0f, 2.0f, -1.0f, 1.0f, 0.0f, 10.0f));
    struct Case { glm::vec3 center; float radius; bool kept; };
    const Case cases[] = {
        {{0, 0, 5}, 0.1f, true},   {{2.2f, 0, 5}, 0.1f, false}, {{2.05f, 0, 5}, 0.1f, true},
        {{0, 1.5f, 5}, 0.4f, false}, {{0, 0, -0.5f}, 0.4f, false}, {{0, 0, 10.3f}, 0.4f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsSphere(c.center, c.radius), c.kept) << c.center.x << " " << c.center.y << " " << c.center.z;
}
