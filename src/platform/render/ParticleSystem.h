#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// A simple emitter of camera-facing particles, simulated in world space in
/// game time: `emissionRate` particles a second leave the object's position
/// along its up direction (spread by `spreadAngle`), live `lifetime` seconds,
/// fall with `gravity`, and fade from `startColor` to `endColor`.
class ParticleSystem : public Component
{
public:
    struct Particle
    {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
    };

    float emissionRate = 20.0f;   ///< particles per second while playing
    float lifetime = 1.0f;        ///< seconds
    float startSpeed = 1.0f;      ///< metres per second
    float spreadAngle = 25.0f;    ///< half-angle of the emission cone, degrees
    float startSize = 0.2f;       ///< metres
    float endSize = 0.4f;         ///< metres
    float gravity = 0.0f;         ///< metres per second² downwards
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int maxParticles = 500;
    bool playOnAwake = false;

    /// Starts emitting.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing; }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    const std::vector<Particle>& particles() const { return live; }
    /// Size (metres) and colour of a particle at its age.
    float SizeAt(const Particle& p) const;
    glm::vec4 ColorAt(const Particle& p) const;

    void OnCreate() override;
    void OnUpdate() override;
    /// Advances the simulation by `seconds` of game time (OnUpdate calls it with the frame time).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing = false;
    float emitDebt = 0.0f;   ///< fraction of a particle owed to the next frame
    std::vector<Particle> live;
    std::minstd_rand rng{12345u};
};
