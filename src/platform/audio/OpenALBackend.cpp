/*
 * Plays voices through OpenAL by lending each one a source from a limited pool. Starting a voice
 * finds or uploads the clip's buffer, takes a source, sets its parameters and plays it; releasing
 * the voice detaches the buffer and returns the source to the pool. Voices that ran out keep their
 * source until Collect, which must therefore be called regularly. Game time plays no part here:
 * the device's own source state decides what still sounds.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace
{
// The game's frame is left-handed (+X right, +Y up, +Z forward); OpenAL's is
// right-handed with the listener looking down -Z, so z changes sign.
void ToAl(const glm::vec3& v, ALfloat out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

/// Keeps the sound libraries' own complaints off the console while the device
/// is looked for: without one they print a screenful before giving up, and
/// the game says it in one line of its own. Start-up only, on the main thread.
class QuietStderr
{
public:
    QuietStderr()
    {
        // Text already buffered belongs to the real stderr, so it goes out before the switch; the
        // destructor flushes again so that text buffered meanwhile goes to /dev/null.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old descriptor was saved, since otherwise it could not be put
        // back.
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved >= 0)
        {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};
}

std::unique_ptr<OpenALBackend> OpenALBackend::Open()
{
    ALCdevice* device = nullptr;
    {
        // The inner scope puts stderr back as soon as the open call returns, before anything else
        // can report an error.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // From here on a failure must undo the earlier steps in reverse: context first, then device.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(ALCdevice* d, ALCcontext* c) : device(d), context(c)
{
    const ALCchar* n = nullptr;
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")) n = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!n) n = alcGetString(device, ALC_DEVICE_SPECIFIER);
    name = n ? n : "";
    // Gain is min / (min + (distance - min)) at rolloff 1, with the distance held between min and
    // max. With min 2, a source 8 m away plays at 2 / (2 + 6) = 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    SetListener(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

OpenALBackend::~OpenALBackend()
{
    // Every source ends up in the free list, so one loop deletes them all. Buffers come after,
    // because OpenAL refuses to delete a buffer still attached to a source, and the context goes
    // last as all these calls need it.
    for (auto& [id, v] : voices)
    {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources.push_back(v.source);
    }
    voices.clear();
    for (unsigned int s : freeSources) alDeleteSources(1, &s);
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// Returns the clip's buffer, uploading it on first use, or 0 on failure. The entry is stored only
// after the upload worked, so a failed clip is tried again at its next start. It holds the clip
// weakly, so the cache does not keep clips alive.
unsigned int OpenALBackend::BufferFor(const ClipPtr& clip)
{
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) return it->second.buffer;
    ALuint b = 0;
    // Clears any older error, so that the checks below see only this function's calls.
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    std::vector<int16_t> pcm = clip->ToPcm16();
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffers[clip->id()] = Buffer{clip, b};
    return b;
}

// Tries three ways in turn: reuse a free source, make a new one, or take one from a playing voice.
// Returns false when every voice loops and no source can be made; Start then gives back 0.
bool OpenALBackend::AcquireSource(unsigned int& source)
{
    if (!freeSources.empty())
    {
        source = freeSources.back();
        freeSources.pop_back();
        return true;
    }
    // Counts sources made, not sources in use, as they are deleted only with the back end. If the
    // device gives out before the limit, the code falls through to taking a voice's source.
    if (madeSources < maxSources)
    {
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR)
        {
            ++madeSources;
            source = s;
            return true;
        }
    }
    // Full: the oldest voice that does not loop makes room.
    VoiceId oldest = 0;
    // The map has no useful order, so the lowest start number marks the oldest voice.
    uint64_t best = UINT64_MAX;
    for (auto& [id, v] : voices)
        if (!v.loop && v.order < best)
        {
            best = v.order;
            oldest = id;
        }
    if (!oldest) return false;
    Release(oldest);
    // The free list was empty on the way here, so its last entry is the source just released.
    source = freeSources.back();
    freeSources.pop_back();
    return true;
}

void OpenALBackend::Apply(unsigned int source, const VoiceParams& p)
{
    alSourcef(source, AL_GAIN, std::clamp(p.volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::max(p.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatial)
    {
        ALfloat pos[3];
        ToAl(p.position, pos);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(source, AL_POSITION, pos);
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        // The upper bound never falls below the lower one: min 5 and max 2 give 5.
        alSourcef(source, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    }
    else
    {
        // Heard the same wherever the listener is: glued to the ear.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // In relative mode the position is an offset from the listener, so zero is the ear itself.
        // Both branches set the same modes because a pooled source still has its last voice's
        // settings.
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

VoiceId OpenALBackend::Start(const ClipPtr& clip, const VoiceParams& params, const VoiceLabel&, double)
{
    if (!clip || clip->sampleCount() == 0) return 0;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    if (!AcquireSource(source)) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Parameters go in before play, so the first samples already have the right volume and place.
    Apply(source, params);
    alSourcePlay(source);
    VoiceId id = NextVoiceId();
    voices[id] = Voice{source, clip->id(), params.loop, ++startCount};
    return id;
}

void OpenALBackend::Release(VoiceId voice)
{
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    alSourceStop(it->second.source);
    // Detaching the buffer lets Collect delete it later.
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources.push_back(it->second.source);
    voices.erase(it);
}

void OpenALBackend::Stop(VoiceId voice, double) { Release(voice); }

void OpenALBackend::Update(VoiceId voice, const VoiceParams& params, double)
{
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Apply(it->second.source, params);
    // The copy of the loop flag must follow the source, as AcquireSource reads it to choose which
    // voice may be cut.
    it->second.loop = params.loop;
}

bool OpenALBackend::IsPlaying(VoiceId voice, double) const
{
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing; otherwise Collect would release it during a pause.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    ALfloat pos[3];
    ToAl(position, pos);
    ALfloat f[3], u[3];
    ToAl(forward, f);
    ToAl(up, u);
    // OpenAL takes the forward vector, then the up vector, in one array of six.
    ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALBackend::SetPaused(bool on)
{
    if (on == paused) return;
    paused = on;
    // Pausing the whole device is preferred; the loop below is for when the extension or its
    // functions are absent.
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
    {
        auto pauseFn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        auto resumeFn = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        if (pauseFn && resumeFn)
        {
            on ? pauseFn(device) : resumeFn(device);
            return;
        }
    }
    for (auto& [id, v] : voices)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (on && state == AL_PLAYING) alSourcePause(v.source);
        // Only paused sources resume. Playing a stopped one would start its clip over.
        if (!on && state == AL_PAUSED) alSourcePlay(v.source);
    }
}

void OpenALBackend::Collect(double now)
{
    // Ids are gathered first because Release erases from the map being walked.
    std::vector<VoiceId> done;
    for (auto& [id, v] : voices)
        if (!IsPlaying(id, now)) done.push_back(id);
    for (VoiceId id : done) Release(id);
    for (auto it = buffers.begin(); it != buffers.end();)
    {
        // A buffer goes only when its clip is gone and no voice uses it, so a sound whose clip was
        // dropped midway still plays out. Finished voices were released above, so they no longer
        // hold it back.
        bool inUse = std::any_of(voices.begin(), voices.end(), [&](auto& kv) { return kv.second.clipId == it->first; });
        if (it->second.clip.expired() && !inUse)
        {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        }
        else
            ++it;
    }
}
