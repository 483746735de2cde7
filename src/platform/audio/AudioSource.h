#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

/// Plays clips from its object: its own clip (Play / Stop, optionally
/// looping) and any number of one-shots that overlap it without interrupting
/// it. Volume and pitch apply to everything it plays, at once, also to what
/// already sounds. Spatial sources are heard from their object's world
/// position; 2D sources the same everywhere. Times are the scene's game time.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    explicit AudioSource(ClipPtr clip) : sourceClip(std::move(clip)) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Plays the source's clip from its beginning, restarting it if it already
    /// plays (one-shots carry on). Nothing happens without a clip or while the
    /// source is disabled or its object inactive.
    void Play();
    /// Plays `clip` once at volume × `volumeScale`, overlapping whatever plays.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    /// Stops the source's clip and every one-shot at once.
    void Stop();
    /// True while the source's clip or any of its one-shots sounds (game time).
    bool isPlaying() const;
    /// True while the source's own clip (not a one-shot) sounds.
    bool isClipPlaying() const;
    /// Number of one-shots sounding now.
    int oneShotsPlaying() const;

    const ClipPtr& clip() const { return sourceClip; }
    /// Sets the clip for the next Play (what plays now carries on).
    void SetClip(ClipPtr clip) { sourceClip = std::move(clip); }
    /// Linear volume, 0 to 1.
    float volume() const { return sourceVolume; }
    /// Sets the volume, clamped to 0..1; reaches what plays now.
    void SetVolume(float v);
    /// Playback-rate factor (1 = as recorded, 2 = an octave up).
    float pitch() const { return sourcePitch; }
    /// Sets the pitch, clamped to minPitch..maxPitch; reaches what plays now.
    void SetPitch(float p);
    bool loop() const { return sourceLoop; }
    /// Sets whether the source's clip repeats; reaches what plays now.
    void SetLoop(bool on);

    static constexpr float minPitch = 0.01f;
    static constexpr float maxPitch = 3.0f;
    /// One-shots a source keeps at once; the oldest is cut for a new one.
    static constexpr size_t maxOneShots = 16;

    bool spatial = false;         ///< positioned at the object (3D) or heard everywhere (2D)
    float minDistance = 1.0f;     ///< metres: full volume within
    float maxDistance = 50.0f;    ///< metres: no quieter beyond
    bool playOnEnable = false;    ///< Play() each time the source is enabled

    /// Moves spatial voices to the object and forgets finished ones (the audio world calls this each frame).
    void SyncVoices();

private:
    struct OneShot
    {
        VoiceId voice;
        float scale;
    };
    VoiceParams Params(float volumeScale, bool looping) const;
    void PushParams();
    double Now() const;
    std::string Label() const;

    ClipPtr sourceClip;
    float sourceVolume = 1.0f;
    float sourcePitch = 1.0f;
    bool sourceLoop = false;
    VoiceId mainVoice = 0;
    std::vector<OneShot> oneShots;
};
