/*
 * Drives a particle emitter in two ways: whole scene frames through Step() for emission, expiry
 * and play state, and direct Emit() and Simulate() calls where exact motion matters. The fixture's
 * emitter starts with no spread, so directions are predictable until a test widens the cone.
 * Expected counts follow from a 1/60 s frame and the emission rate.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace
{
class ParticleSystemTest : public SceneFixture
{
protected:
    // The returned reference belongs to a component owned by the scene object. Its position (1, 2,
    // 3) is the origin that the motion test measures from.
    ParticleSystem& Make()
    {
        SceneObject& o = scene->CreateObject("Dust");
        o.transform.SetPosition({1, 2, 3});
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        p.emissionRate = 30.0f;  // half a particle per 1/60 s frame
        p.lifetime = 0.5f;
        p.spreadAngle = 0.0f;
        p.startSpeed = 2.0f;
        return p;
    }
};
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndKeepsOnlyLiveParticles)
{
    ParticleSystem& p = Make();
    p.lifetime = 2.0f;
    // Frames run before Play() must emit nothing, so the later count of 30 starts from zero.
    Step(10);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.particles().empty());
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    Step(60);  // 1 s × 30 per second, none old enough to die
    EXPECT_EQ(p.particles().size(), 30u);

    p.lifetime = 0.49f;  // 29.4 frames: clear of frame boundaries
    Step(60);
    // Steady state: one birth every second frame, ages 0..29 frames alive → 15.
    EXPECT_EQ(p.particles().size(), 15u);

    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    Step(2);
    // Two frames without births bring one death: 15 - 1 = 14.
    EXPECT_EQ(p.particles().size(), 14u);  // no births; deaths come one every second frame
    // 30 frames last 0.5 s, longer than the 0.49 s lifetime, so even the youngest particle
    // expires.
    Step(30);
    EXPECT_TRUE(p.particles().empty());
}

TEST_F(ParticleSystemTest, StopWithClearDropsEverythingAndPlayOnAwakeStarts)
{
    ParticleSystem& p = Make();
    p.Emit(7);
    EXPECT_EQ(p.particles().size(), 7u);
    p.Stop(true);
    EXPECT_TRUE(p.particles().empty());

    SceneObject& o = scene->CreateObject("Auto");
    // The object is inactive while the component is added, so playOnAwake can be set before
    // activation wakes it. On an active object the flag could come too late.
    o.SetActive(false);
    ParticleSystem& q = o.AddComponent<ParticleSystem>();
    q.playOnAwake = true;
    o.SetActive(true);
    EXPECT_TRUE(q.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheEmitterUpAndFall)
{
    ParticleSystem& p = Make();
    p.transform().SetEulerAngles({0, 0, 90});  // roll: up turns towards −X
    glm::vec3 up = p.transform().up();
    p.Emit(1);
    const float dt = 0.01f;
    for (int i = 0; i < 20; ++i) p.Simulate(dt);
    ASSERT_EQ(p.particles().size(), 1u);
    // Twenty steps of 0.01 s at speed 2 cover 0.4 m. With up turned to -X, the particle ends near
    // (0.6, 2, 3).
    glm::vec3 expected = glm::vec3(1, 2, 3) + up * (2.0f * 0.2f);
    EXPECT_NEAR(glm::distance(p.particles()[0].position, expected), 0.0f, 1e-4f);
    EXPECT_NEAR(p.particles()[0].age, 0.2f, 1e-5f);

    // Gravity, velocity first then position each step: drop = g·dt²·n(n+1)/2.
    p.Stop(true);
    p.transform().SetEulerAngles({0, 0, 0});
    p.startSpeed = 0.0f;
    p.gravity = 10.0f;
    p.Emit(1);
    const int n = 20;
    for (int i = 0; i < n; ++i) p.Simulate(dt);
    // The drop is 10 × 0.0001 × 210 = 0.21 m, giving y = 1.79. Moving before updating the velocity
    // would drop only 0.19 m, well outside the tolerance.
    EXPECT_NEAR(p.particles()[0].position.y, 2.0f - 10.0f * dt * dt * n * (n + 1) / 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, SizeAndColourGoFromStartToEndOverALife)
{
    ParticleSystem& p = Make();
    p.startSize = 0.2f;
    p.endSize = 0.6f;
    p.startColor = {1, 1, 1, 1};
    p.endColor = {0, 0, 0, 0};
    // With the 0.5 s lifetime from Make(), these ages are the start, middle and end of a life; at
    // 0.25 s the size is halfway from 0.2 to 0.6.
    struct Case { float age; float size; float channel; } cases[] = {{0.0f, 0.2f, 1.0f}, {0.25f, 0.4f, 0.5f}, {0.5f, 0.6f, 0.0f}};
    for (const Case& c : cases)
    {
        ParticleSystem::Particle q;
        q.age = c.age;
        EXPECT_NEAR(p.SizeAt(q), c.size, 1e-5f);
        EXPECT_NEAR(p.ColorAt(q).a, c.channel, 1e-5f);
        EXPECT_NEAR(p.ColorAt(q).r, c.channel, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SpreadStaysInsideTheCone)
{
    ParticleSystem& p = Make();
    p.spreadAngle = 30.0f;
    p.startSpeed = 1.0f;
    p.maxParticles = 200;
    p.Emit(500);
    ASSERT_EQ(p.particles().size(), 200u);  // capped
    // The smallest cosine belongs to the particle farthest from the axis, so one value tests both
    // the cone limit and that some particle strays beyond 20 degrees.
    float minCos = 1.0f;
    for (const auto& q : p.particles()) minCos = std::min(minCos, glm::dot(glm::normalize(q.velocity), glm::vec3(0, 1, 0)));
    EXPECT_GE(minCos, std::cos(glm::radians(30.0f)) - 1e-5f);
    EXPECT_LT(minCos, std::cos(glm::radians(20.0f)));  // and it does spread
}
