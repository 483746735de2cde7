#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A mono sound held in memory as float samples in [-1, 1] at a sample rate.
/// Clips are shared (`std::shared_ptr<const AudioClip>`) between the sources
/// that play them and the back end that uploads them; a clip never changes
/// once made.
class AudioClip
{
public:
    /// Makes a clip from float samples (clamped to [-1, 1]) at `sampleRate` Hz.
    AudioClip(std::string clipName, int sampleRate, std::vector<float> samples);
    /// Makes a clip from signed 16-bit samples at `sampleRate` Hz.
    static AudioClip FromPcm16(std::string clipName, int sampleRate, const std::vector<int16_t>& pcm);

    const std::string& name() const { return clipName; }
    /// Samples per second (Hz).
    int sampleRate() const { return rate; }
    /// Number of samples (one channel).
    size_t sampleCount() const { return data.size(); }
    /// Length in seconds at pitch 1.
    double length() const;
    const std::vector<float>& samples() const { return data; }
    /// The samples as signed 16-bit PCM (what the device back end uploads).
    std::vector<int16_t> ToPcm16() const;
    /// Largest absolute sample value.
    float Peak() const;
    /// Root mean square of the samples.
    float Rms() const;
    /// A process-wide number that tells clips apart (back ends key buffers by it).
    uint64_t id() const { return clipId; }

private:
    std::string clipName;
    int rate;
    std::vector<float> data;
    uint64_t clipId;
};

using ClipPtr = std::shared_ptr<const AudioClip>;
