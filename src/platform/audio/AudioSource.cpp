/*
 * Plays one main clip and a limited number of overlapping one-shots, holding only the back end's
 * voice numbers. Settings live in the source and are turned into voice parameters afresh for each
 * start or update, so the setters reach voices already playing. Voices can end on their own, so a
 * held number is checked with the back end before it counts as playing, and SyncVoices clears out
 * the ended ones.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioWorld.h"
#include "platform/scene/Scene.h"

void AudioSource::OnEnable()
{
    scene().Service<AudioWorld>().Add(*this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable()
{
    // Silences the one-shots as well as the main clip, so a disabled source leaves nothing
    // sounding.
    Stop();
    if (auto* w = scene().FindService<AudioWorld>()) w->Remove(*this);
}

void AudioSource::OnDestroy()
{
    Stop();
    if (auto* w = scene().FindService<AudioWorld>()) w->Remove(*this);
}

double AudioSource::Now() const { return scene().clock.time; }

std::string AudioSource::Label() const { return gameObject().Path(); }

VoiceParams AudioSource::Params(float volumeScale, bool looping) const
{
    VoiceParams p;
    // The product is limited, not each factor: volume 0.5 with scale 3 gives 1.5, which plays at
    // 1.
    p.volume = std::clamp(sourceVolume * volumeScale, 0.0f, 1.0f);
    p.pitch = sourcePitch;
    p.loop = looping;
    p.spatial = spatial;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Play()
{
    if (!sourceClip || !isActiveAndEnabled()) return;
    AudioBackend& b = AudioSystem::Backend();
    // Playing again restarts the clip. Without this stop the old voice would sound on with its
    // number lost, out of reach of Stop.
    if (mainVoice) b.Stop(mainVoice, Now());
    mainVoice = b.Start(sourceClip, Params(1.0f, sourceLoop), VoiceLabel{Label(), false}, Now());
}

void AudioSource::PlayOneShot(const ClipPtr& oneShotClip, float volumeScale)
{
    if (!oneShotClip || !isActiveAndEnabled()) return;
    AudioBackend& b = AudioSystem::Backend();
    double now = Now();
    // Finished one-shots go first, so they do not use up places under the limit.
    std::erase_if(oneShots, [&](const OneShot& o) { return !b.IsPlaying(o.voice, now); });
    if (oneShots.size() >= maxOneShots)
    {
        // New voices are added at the back, so the front one is the oldest and is cut off to make
        // room.
        b.Stop(oneShots.front().voice, now);
        oneShots.erase(oneShots.begin());
    }
    // A negative scale becomes silence, but there is no upper limit here: scale 2 at source volume
    // 0.4 plays at 0.8.
    float scale = std::max(volumeScale, 0.0f);
    VoiceId v = b.Start(oneShotClip, Params(scale, false), VoiceLabel{Label(), true}, now);
    // A refused start gives 0 and is not kept. The scale is stored so that later updates keep this
    // one-shot's own loudness.
    if (v) oneShots.push_back(OneShot{v, scale});
}

void AudioSource::Stop()
{
    AudioBackend& b = AudioSystem::Backend();
    double now = Now();
    if (mainVoice) b.Stop(mainVoice, now);
    mainVoice = 0;
    for (const OneShot& o : oneShots) b.Stop(o.voice, now);
    oneShots.clear();
}

bool AudioSource::isClipPlaying() const
{
    return mainVoice && AudioSystem::Backend().IsPlaying(mainVoice, Now());
}

int AudioSource::oneShotsPlaying() const
{
    AudioBackend& b = AudioSystem::Backend();
    double now = Now();
    return static_cast<int>(std::count_if(oneShots.begin(), oneShots.end(),
                                          [&](const OneShot& o) { return b.IsPlaying(o.voice, now); }));
}

bool AudioSource::isPlaying() const { return isClipPlaying() || oneShotsPlaying() > 0; }

// One-shots are updated with their own scale and with looping off, so SetLoop affects the main
// voice alone.
void AudioSource::PushParams()
{
    AudioBackend& b = AudioSystem::Backend();
    double now = Now();
    if (mainVoice) b.Update(mainVoice, Params(1.0f, sourceLoop), now);
    for (const OneShot& o : oneShots) b.Update(o.voice, Params(o.scale, false), now);
}

void AudioSource::SetVolume(float v)
{
    sourceVolume = std::clamp(v, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float p)
{
    // The limited value is what gets stored, so voices started later use the same pitch as those
    // updated now.
    sourcePitch = std::clamp(p, minPitch, maxPitch);
    PushParams();
}

void AudioSource::SetLoop(bool on)
{
    sourceLoop = on;
    PushParams();
}

// Ended voices are dropped before the update, so it goes only to voices still playing. Only a
// spatial source needs that update, as its object may have moved; volume, pitch and loop are
// pushed by their setters.
void AudioSource::SyncVoices()
{
    AudioBackend& b = AudioSystem::Backend();
    double now = Now();
    if (mainVoice && !b.IsPlaying(mainVoice, now)) mainVoice = 0;
    std::erase_if(oneShots, [&](const OneShot& o) { return !b.IsPlaying(o.voice, now); });
    if (spatial) PushParams();
}
