/*
 * Holds sound samples that are cleaned once, in the constructor, so the conversions and level
 * measurements can rely on finite values in [-1, 1]. FromPcm16 goes through the same constructor.
 * Each construction from samples takes a new id from an atomic counter, while a copied clip keeps
 * the id of its source.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace
{
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : clipName(std::move(name)), rate(sampleRate), data(std::move(samples)), clipId(nextClipId++)
{
    // A positive rate is also what lets length() divide without a check.
    if (rate <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    // Clamping alone would let NaN through, so samples that are not finite become silence first.
    for (float& s : data)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

AudioClip AudioClip::FromPcm16(std::string name, int sampleRate, const std::vector<int16_t>& pcm)
{
    std::vector<float> f(pcm.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5, while 32767 stays just under
    // 1.
    for (size_t i = 0; i < pcm.size(); ++i) f[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return AudioClip(std::move(name), sampleRate, std::move(f));
}

double AudioClip::length() const { return static_cast<double>(data.size()) / rate; }

std::vector<int16_t> AudioClip::ToPcm16() const
{
    std::vector<int16_t> out(data.size());
    // The inverse of FromPcm16 (x / 32768), so 16-bit clips come back unchanged; +1 saturates.
    for (size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(data[i] * 32768.0f), -32768L, 32767L));
    return out;
}

float AudioClip::Peak() const
{
    float p = 0.0f;
    for (float s : data) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::Rms() const
{
    // An empty clip would otherwise divide zero by zero. For samples 0.6 and -0.8 the squares add
    // up to 1, giving the root of 0.5, about 0.707.
    if (data.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : data) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())));
}
