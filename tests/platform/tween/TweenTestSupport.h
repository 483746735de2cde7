#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "support/SceneFixture.h"

/// Tween tests step frames of 1/8 s, a binary fraction, so that progress
/// values land exactly on quarters of a 1 s tween.
class TweenTest : public SceneFixture
{
protected:
    TweenTest() { frameTime = 0.125; }
    /// Runs frames until `seconds` of game time have passed (at time scale 1).
    void Run(double seconds) { Step(static_cast<int>(seconds / frameTime + 0.5)); }
};

inline void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
