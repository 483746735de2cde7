#pragma once
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

/// Plays nothing, but keeps each voice's play position by game time so that
/// `IsPlaying` answers as a device would, and records every start request.
/// A voice advances by (game time passed) × pitch; it ends when that reaches
/// the clip's length, unless it loops. The application pause is only noted:
/// game time alone decides what is still playing.
class NullAudioBackend : public AudioBackend
{
public:
    /// One start request, as asked.
    struct Request
    {
        std::string clip;     ///< clip name
        std::string source;   ///< path name of the asking object
        float volume;
        float pitch;
        bool loop;
        bool oneShot;
        bool spatial;
        double time;          ///< game seconds of the request
        VoiceId voice;
    };

    bool isDevice() const override { return false; }
    VoiceId Start(const ClipPtr& clip, const VoiceParams& params, const VoiceLabel& label, double now) override;
    void Stop(VoiceId voice, double now) override;
    void Update(VoiceId voice, const VoiceParams& params, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void SetPaused(bool paused) override { isPaused = paused; }
    void Collect(double now) override;

    /// Every start request so far, oldest first.
    const std::vector<Request>& requests() const { return log; }
    /// Number of start requests for the clip with this name.
    int CountOf(const std::string& clipName) const;
    void ClearRequests() { log.clear(); }
    /// Voices still held (playing, or finished but not yet collected).
    size_t voiceCount() const { return voices.size(); }
    /// Play position of a voice in clip seconds at game time `now` (0 if unknown).
    double PositionOf(VoiceId voice, double now) const;
    /// The parameters a voice has now (defaults if unknown).
    VoiceParams ParamsOf(VoiceId voice) const;
    glm::vec3 listenerPosition() const { return earPosition; }
    glm::vec3 listenerForward() const { return earForward; }
    bool paused() const { return isPaused; }

private:
    struct Voice
    {
        double length;        ///< clip seconds
        VoiceParams params;
        double anchorTime;    ///< game time at which `anchorPos` held
        double anchorPos;     ///< clip seconds played by `anchorTime` (may pass `length` when looping)
    };
    double Position(const Voice& v, double now) const;
    bool Sounding(const Voice& v, double now) const;

    std::unordered_map<VoiceId, Voice> voices;
    std::vector<Request> log;
    glm::vec3 earPosition{0.0f};
    glm::vec3 earForward{0.0f, 0.0f, 1.0f};
    bool isPaused = false;
};
