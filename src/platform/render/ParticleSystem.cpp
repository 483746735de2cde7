/*
 * Simulates particles on the CPU and keeps the emitter registered with the scene's renderer while
 * enabled. Each update ages and moves the live particles, removes expired ones, then emits new
 * ones if playing.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void ParticleSystem::OnCreate()
{
    if (playOnAwake) Play();
}

void ParticleSystem::Play() { playing = true; }

void ParticleSystem::Stop(bool clear)
{
    playing = false;
    // Dropping the owed fraction makes a later Play start from zero.
    emitDebt = 0.0f;
    if (clear) live.clear();
}

void ParticleSystem::Emit(int count)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = transform();
    glm::vec3 origin = t.position();
    glm::vec3 up = t.up(), right = t.right(), fwd = t.forward();
    // At 180 degrees the cone becomes a full sphere of directions.
    float maxTilt = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(live.size()) < maxParticles; ++i)
    {
        // Uniform over the spherical cap of the cone.
        float cosTilt = 1.0f - unit(rng) * (1.0f - std::cos(maxTilt));
        // The max guards the square root against a slightly negative value from rounding.
        float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        float turn = glm::two_pi<float>() * unit(rng);
        glm::vec3 dir = up * cosTilt + (right * std::cos(turn) + fwd * std::sin(turn)) * sinTilt;
        live.push_back({origin, dir * startSpeed, 0.0f});
    }
}

void ParticleSystem::OnUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f) return;
    for (Particle& p : live)
    {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removal comes before emission to free places under `maxParticles`. It also runs while
    // stopped, so remaining particles finish their lives.
    std::erase_if(live, [this](const Particle& p) { return p.age >= lifetime; });
    if (!playing) return;
    // Carrying the fraction keeps the rate right at any frame length: 20 a second over 0.016 s
    // adds 0.32, so the fourth frame reaches 1.28, emits one and keeps 0.28. Particles refused by
    // the limit are not owed later.
    emitDebt += emissionRate * seconds;
    int whole = static_cast<int>(std::floor(emitDebt));
    emitDebt -= static_cast<float>(whole);
    Emit(whole);
}

float ParticleSystem::SizeAt(const Particle& p) const
{
    // A lifetime of zero or less counts as fully aged, avoiding a division by zero.
    float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const
{
    float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startColor + (endColor - startColor) * t;
}

void ParticleSystem::OnEnable() { scene().Service<Renderer>().Add(*this); }

void ParticleSystem::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
