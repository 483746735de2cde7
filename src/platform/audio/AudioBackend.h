#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"

/// A playing sound inside a back end. 0 is "none". Numbers are unique for the
/// whole process, so a number kept by a source never names another back end's voice.
using VoiceId = uint64_t;

/// How a voice sounds: what a source sets and may change while it plays.
struct VoiceParams
{
    float volume = 1.0f;         ///< linear gain, 0 to 1
    float pitch = 1.0f;          ///< playback-rate factor (2 = an octave up, twice as fast)
    bool loop = false;
    bool spatial = false;        ///< positioned in the world; otherwise heard the same everywhere
    glm::vec3 position{0.0f};    ///< world position (metres) of a spatial voice
    float minDistance = 1.0f;    ///< metres within which a spatial voice is at full volume
    float maxDistance = 50.0f;   ///< metres beyond which it gets no quieter
};

/// Who asked for a voice (kept by the null back end's record of requests).
struct VoiceLabel
{
    std::string source;   ///< path name of the asking object
    bool oneShot = false; ///< played once beside the source's own clip
};

/// Where sounds go: a device (OpenAL Soft) or nowhere (the null back end).
/// Times are game seconds of the asking scene's clock.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    /// True when sound reaches a device.
    virtual bool isDevice() const = 0;
    /// Starts `clip` from its beginning at game time `now`; returns 0 when refused.
    virtual VoiceId Start(const ClipPtr& clip, const VoiceParams& params, const VoiceLabel& label, double now) = 0;
    /// Stops a voice at once; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice, double now) = 0;
    /// Changes a playing voice's volume, pitch, loop flag or position from game time `now` on.
    virtual void Update(VoiceId voice, const VoiceParams& params, double now) = 0;
    /// True while the voice is sounding at game time `now`.
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    /// Places the ear: world position (metres), forward and up directions.
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    /// Holds (true) or resumes (false) every sound, for the application pause.
    virtual void SetPaused(bool paused) = 0;
    /// Frees what finished voices and dropped clips held; once a frame.
    virtual void Collect(double now) = 0;

protected:
    /// A fresh voice number, unique in the process.
    static VoiceId NextVoiceId();
};
