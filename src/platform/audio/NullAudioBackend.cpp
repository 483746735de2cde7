/*
 * Simulates voices by arithmetic on game time instead of playing them. Each voice stores an
 * anchor, a clip position and the time it held, and its current position is worked out from that
 * on demand. Changing a voice moves the anchor first, so time already played keeps its old pitch.
 * Finished voices stay in the map until an update or a collect finds them.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

VoiceId NullAudioBackend::Start(const ClipPtr& clip, const VoiceParams& params, const VoiceLabel& label, double now)
{
    if (!clip) return 0;
    VoiceId id = NextVoiceId();
    voices[id] = Voice{clip->length(), params, now, 0.0};
    log.push_back(Request{clip->name(), label.source, params.volume, params.pitch, params.loop, label.oneShot,
                          params.spatial, now, id});
    return id;
}

double NullAudioBackend::Position(const Voice& v, double now) const
{
    // The position advances with game time at the voice's pitch; time never runs back.
    return v.anchorPos + std::max(0.0, now - v.anchorTime) * static_cast<double>(v.params.pitch);
}

bool NullAudioBackend::Sounding(const Voice& v, double now) const
{
    // A looping voice never ends by itself; its position just grows past the length.
    return v.params.loop || Position(v, now) < v.length;
}

void NullAudioBackend::Stop(VoiceId voice, double) { voices.erase(voice); }

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params, double now)
{
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Voice& v = it->second;
    if (!Sounding(v, now))
    {
        // A voice that has run out stays over, whatever its new flags say.
        voices.erase(it);
        return;
    }
    // Taken with the old pitch, before the new parameters go in. A voice started at 10 s with
    // pitch 1 and set to pitch 2 at 12 s is anchored at 2, so at 13 s it stands at 4.
    double pos = Position(v, now);
    // With length 3 and position 7 the voice goes on from 1; left at 7 it would count as finished
    // at once.
    if (v.params.loop && !params.loop && v.length > 0.0) pos = std::fmod(pos, v.length);  // plays this lap out
    v.anchorPos = pos;
    // The anchor never moves back, so an earlier `now` cannot make the same stretch of time count
    // twice.
    v.anchorTime = std::max(now, v.anchorTime);
    v.params = params;
}

bool NullAudioBackend::IsPlaying(VoiceId voice, double now) const
{
    auto it = voices.find(voice);
    return it != voices.end() && Sounding(it->second, now);
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3&)
{
    earPosition = position;
    earForward = forward;
}

void NullAudioBackend::Collect(double now)
{
    for (auto it = voices.begin(); it != voices.end();)
        it = Sounding(it->second, now) ? std::next(it) : voices.erase(it);
}

int NullAudioBackend::CountOf(const std::string& clipName) const
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Request& r) { return r.clip == clipName; }));
}

double NullAudioBackend::PositionOf(VoiceId voice, double now) const
{
    auto it = voices.find(voice);
    return it == voices.end() ? 0.0 : Position(it->second, now);
}

VoiceParams NullAudioBackend::ParamsOf(VoiceId voice) const
{
    auto it = voices.find(voice);
    return it == voices.end() ? VoiceParams{} : it->second.params;
}
