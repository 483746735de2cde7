#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

/// Sound through OpenAL Soft: one device and context, the listener, a buffer
/// per clip (uploaded on first play) and a pool of sources shared by every
/// voice, one-shots included. When the pool is full, the oldest voice that
/// does not loop gives up its source.
class OpenALBackend : public AudioBackend
{
public:
    /// Opens the default device; returns nullptr (and opens nothing) when there is none.
    static std::unique_ptr<OpenALBackend> Open();
    ~OpenALBackend() override;

    bool isDevice() const override { return true; }
    VoiceId Start(const ClipPtr& clip, const VoiceParams& params, const VoiceLabel& label, double now) override;
    void Stop(VoiceId voice, double now) override;
    void Update(VoiceId voice, const VoiceParams& params, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void SetPaused(bool paused) override;
    void Collect(double now) override;

    /// The most sources the pool holds.
    static constexpr size_t maxSources = 48;
    /// Name of the opened device.
    const std::string& deviceName() const { return name; }

private:
    OpenALBackend(ALCdevice_struct* device, ALCcontext_struct* context);
    struct Buffer
    {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };
    struct Voice
    {
        unsigned int source = 0;
        uint64_t clipId = 0;
        bool loop = false;
        uint64_t order = 0;   ///< start order, for taking the oldest
    };
    unsigned int BufferFor(const ClipPtr& clip);
    bool AcquireSource(unsigned int& source);
    void Apply(unsigned int source, const VoiceParams& params);
    void Release(VoiceId voice);

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    std::string name;
    std::unordered_map<uint64_t, Buffer> buffers;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<unsigned int> freeSources;
    size_t madeSources = 0;
    uint64_t startCount = 0;
    bool paused = false;
};
