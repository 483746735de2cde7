#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/SceneFixture.h"

/// A scene with a fresh null audio back end and clips of exact lengths.
class AudioFixture : public SceneFixture
{
protected:
    AudioFixture()
    {
        AudioSystem::Init(true);
        null = AudioSystem::Null();
    }
    ~AudioFixture() override { AudioSystem::Shutdown(); }

    /// A constant clip of `seconds` at 1000 Hz (so lengths are exact in samples).
    static ClipPtr Clip(const char* name, double seconds)
    {
        return std::make_shared<const AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000.0), 0.25f));
    }
    AudioSource& MakeSource(const char* name = "Speaker")
    {
        return scene->CreateObject(name).AddComponent<AudioSource>();
    }
    /// Runs whole frames until game time reaches `t` seconds (time scale 1 unless changed).
    void RunUntil(double t)
    {
        while (scene->clock.time + 1e-9 < t) Step();
    }
    double Now() const { return scene->clock.time; }

    NullAudioBackend* null = nullptr;
};
