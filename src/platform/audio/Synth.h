#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/WhiteNoise.h"

/// One mode of a struck body: a sine at `ratio` × the note's frequency that
/// starts at `amp` and dies away by 60 dB in `t60` seconds.
struct Partial
{
    double ratio;
    double amp;
    double t60;
};

/// A mono mixing buffer that sound recipes draw into, then turn into a clip.
/// Times are seconds from the buffer's start, frequencies Hz. In wrap mode
/// whatever runs past the end continues from the start, so the buffer loops
/// without a seam.
class Synth
{
public:
    static constexpr int defaultRate = 44100;
    explicit Synth(double seconds, int sampleRate = defaultRate, bool wrap = false);

    int rate() const { return sampleRate; }
    size_t size() const { return buf.size(); }
    double seconds() const { return static_cast<double>(buf.size()) / sampleRate; }
    std::vector<float>& data() { return buf; }
    /// Sample index of a time (seconds).
    size_t At(double t) const;

    /// Adds a struck tone: every partial a decaying sine starting at phase 0,
    /// faded in over `attack` s; with `hold` ≥ 0 it is damped out over `release` s after `hold` s.
    void AddStrike(double start, double freq, std::initializer_list<Partial> partials, double gain,
                   double attack = 0.002, double hold = -1.0, double release = 0.03);
    /// Adds a sine whose pitch falls from `f0` towards `f1` (time constant `glide` s),
    /// dying away by 60 dB in `t60` s (thumps and kicks).
    void AddGlide(double start, double f0, double f1, double glide, double t60, double gain, double attack = 0.001);
    /// Adds filtered noise: fade in over `attack` s, then down 60 dB in `t60` s, cut at `length` s.
    void AddNoise(double start, double length, double attack, double t60, double gain, Biquad filter,
                  WhiteNoise& noise);
    /// Mixes another buffer in at `start`.
    void AddBuffer(double start, const std::vector<float>& other, double gain);
    /// Runs the whole buffer through a filter.
    void Filter(Biquad filter);
    /// Soft saturation (odd, so silence stays silence).
    void Saturate(double drive);
    /// Fades the first `in` and last `out` seconds (to and from zero).
    void FadeEdges(double in, double out);
    /// Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    /// Normalizes to `peak` and makes the clip.
    ClipPtr Finish(const std::string& name, float peak);

private:
    void Add(size_t index, float value);

    int sampleRate;
    bool wrapAround;
    std::vector<float> buf;
};
