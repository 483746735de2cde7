/*
 * Builds a clip by adding layers of sound into one sample buffer and then shaping the whole.
 * Strikes, glides, noise and other buffers sum into what is there, so their order among themselves
 * does not matter, while filtering, saturation and fades act on everything added so far. In wrap
 * mode whatever runs past the end continues at the start, so tails carry over a loop's seam;
 * otherwise it is cut. Finish scales the result and hands the buffer over, so it comes last.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Synth::Synth(double seconds, int rate, bool wrap)
    : sampleRate(rate), wrapAround(wrap), buf(static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5), 0.0f)
{
}

// Adding 0.5 rounds to the nearest sample, and a negative time counts as 0.
size_t Synth::At(double t) const { return static_cast<size_t>(std::max(0.0, t) * sampleRate + 0.5); }

void Synth::Add(size_t index, float value)
{
    if (index < buf.size())
        buf[index] += value;
    else if (wrapAround && !buf.empty())
        buf[index % buf.size()] += value;
}

void Synth::AddStrike(double start, double freq, std::initializer_list<Partial> partials, double gain, double attack,
                      double hold, double release)
{
    const size_t s0 = At(start);
    const double rate = sampleRate;
    const size_t attackN = std::max<size_t>(1, static_cast<size_t>(attack * rate));
    // A negative hold means no release: the partial just decays for its t60. Otherwise hold runs
    // from the strike's start and includes the attack.
    const size_t holdN = hold >= 0.0 ? static_cast<size_t>(hold * rate) : SIZE_MAX;
    const size_t releaseN = std::max<size_t>(1, static_cast<size_t>(release * rate));
    for (const Partial& p : partials)
    {
        double f = freq * p.ratio;
        // Partials near or above half the sample rate would alias, so they are left out; at 48000
        // Hz the limit is 21600.
        if (f >= rate * 0.45 || p.amp == 0.0) continue;
        double w = 2.0 * std::numbers::pi * f / rate;
        double r = std::pow(10.0, -3.0 / (p.t60 * rate));  // -60 dB after t60 seconds
        // One step turns the phasor by w and shrinks it by r, which spares a sine and a power per
        // sample.
        double cr = std::cos(w) * r, ci = std::sin(w) * r;
        double x = 1.0, y = 0.0;  // a rotating, shrinking phasor; y is the sine
        size_t n = static_cast<size_t>(p.t60 * rate);
        if (holdN != SIZE_MAX) n = std::min(n, holdN + releaseN);
        // Without wrapping, only samples that fit are computed; a start past the end gives 0.
        if (!wrapAround) n = std::min(n, buf.size() > s0 ? buf.size() - s0 : 0);
        const double a = gain * p.amp;
        for (size_t i = 0; i < n; ++i)
        {
            double env = i < attackN ? static_cast<double>(i) / attackN : 1.0;
            // Falls in a straight line: with releaseN 100, 25 samples into the release the factor
            // is 0.75.
            if (i >= holdN) env *= 1.0 - static_cast<double>(i - holdN) / releaseN;
            Add(s0 + i, static_cast<float>(a * env * y));
            // y needs the old x, so the new x waits in nx.
            double nx = x * cr - y * ci;
            y = x * ci + y * cr;
            x = nx;
        }
    }
}

void Synth::AddGlide(double start, double f0, double f1, double glide, double t60, double gain, double attack)
{
    const size_t s0 = At(start);
    const double rate = sampleRate;
    size_t n = static_cast<size_t>(t60 * rate);
    if (!wrapAround) n = std::min(n, buf.size() > s0 ? buf.size() - s0 : 0);
    const double r = std::pow(10.0, -3.0 / (t60 * rate));
    const size_t attackN = std::max<size_t>(1, static_cast<size_t>(attack * rate));
    double phase = 0.0, env = 1.0;
    for (size_t i = 0; i < n; ++i)
    {
        double t = i / rate;
        // The gap to f1 shrinks to about 37% every `glide` seconds: from 400 to 100 Hz, it is at
        // about 210 after one.
        double f = f1 + (f0 - f1) * std::exp(-t / glide);
        double ramp = i < attackN ? static_cast<double>(i) / attackN : 1.0;
        Add(s0 + i, static_cast<float>(gain * env * ramp * std::sin(phase)));
        // Summing the phase step by step keeps the wave continuous while the frequency moves.
        phase += 2.0 * std::numbers::pi * f / rate;
        env *= r;
    }
}

// The filter is a copy, so the caller's keeps its memory; the noise generator is shared and moves
// on with each call.
void Synth::AddNoise(double start, double length, double attack, double t60, double gain, Biquad filter,
                     WhiteNoise& noise)
{
    const size_t s0 = At(start);
    const double rate = sampleRate;
    size_t n = static_cast<size_t>(length * rate);
    if (!wrapAround) n = std::min(n, buf.size() > s0 ? buf.size() - s0 : 0);
    const size_t attackN = std::max<size_t>(1, static_cast<size_t>(attack * rate));
    const double r = std::pow(10.0, -3.0 / (t60 * rate));
    // The last few milliseconds fade out so a cut never clicks.
    const size_t tailN = std::min<size_t>(n, static_cast<size_t>(0.004 * rate) + 1);
    double env = 1.0;
    for (size_t i = 0; i < n; ++i)
    {
        // The decay starts only once the attack is over.
        double e = i < attackN ? static_cast<double>(i) / attackN : (env *= r);
        // The factor goes from 1 at n - tailN down to 1 / tailN on the last sample.
        if (i + tailN >= n) e *= static_cast<double>(n - i) / tailN;
        Add(s0 + i, static_cast<float>(gain * e * filter.Process(noise.Next())));
    }
}

void Synth::AddBuffer(double start, const std::vector<float>& other, double gain)
{
    // An empty buffer has no place to write, and the modulo below would divide by zero.
    if (buf.empty()) return;
    const float g = static_cast<float>(gain);
    size_t dst = At(start);
    size_t src = 0;
    // Contiguous runs, wrapping to the start in wrap mode.
    while (src < other.size())
    {
        if (dst >= buf.size())
        {
            if (!wrapAround) return;
            dst %= buf.size();
        }
        // With 10 samples, a start at 8 and 5 to add, the first run fills 8 and 9 and the second 0
        // to 2.
        const size_t run = std::min(other.size() - src, buf.size() - dst);
        float* out = buf.data() + dst;
        const float* in = other.data() + src;
        for (size_t i = 0; i < run; ++i) out[i] += g * in[i];
        src += run;
        dst += run;
    }
}

void Synth::Filter(Biquad filter)
{
    for (float& s : buf) s = filter.Process(s);
}

void Synth::Saturate(double drive)
{
    // Dividing by this keeps full scale at 1 while lifting quieter samples: at drive 2, 0.5
    // becomes about 0.79. The drive must not be 0.
    const double norm = std::tanh(drive);
    for (float& s : buf) s = static_cast<float>(std::tanh(drive * s) / norm);
}

void Synth::FadeEdges(double in, double out)
{
    size_t inN = std::min(buf.size(), static_cast<size_t>(in * sampleRate));
    size_t outN = std::min(buf.size(), static_cast<size_t>(out * sampleRate));
    for (size_t i = 0; i < inN; ++i) buf[i] *= static_cast<float>(i) / inN;
    // Counts back from the end, so the last sample becomes 0. A zero-length fade skips its loop
    // and never divides.
    for (size_t i = 0; i < outN; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / outN;
}

void Synth::Normalize(float peak)
{
    float m = 0.0f;
    for (float s : buf) m = std::max(m, std::fabs(s));
    // Silence stays as it is, since there is no peak to scale by.
    if (m <= 0.0f) return;
    float k = peak / m;
    for (float& s : buf) s *= k;
}

ClipPtr Synth::Finish(const std::string& name, float peak)
{
    Normalize(peak);
    return std::make_shared<const AudioClip>(name, sampleRate, std::move(buf));
}
