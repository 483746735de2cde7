#include "core/sounds/AmbientRecipes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/Synth.h"

namespace
{
constexpr double rate = Synth::defaultRate;
constexpr float stepPeak = 0.55f;
constexpr float loopPeak = 0.45f;
constexpr float sirenPeak = 0.3f;  // a steady tone: loud at a lower peak
}

ClipPtr AmbientRecipes::IndoorStep(int variant)
{
    WhiteNoise n(1000u + static_cast<uint32_t>(variant) * 7919u);
    Synth s(0.28);
    double k = 1.0 + 0.08 * n.Next();
    // Heel: a dull knock on the floor plus the hard click of the heel.
    s.AddGlide(0.0, 150.0 * k, 80.0 * k, 0.015, 0.06, 0.5);
    s.AddNoise(0.0, 0.035, 0.0005, 0.022, 2.4, Biquad::BandPass(rate, 2400.0 * k, 1.4), n);
    // Sole: rolls down a moment later with a short scuff.
    double sole = 0.055 + 0.015 * n.Next();
    s.AddGlide(sole, 120.0 * k, 70.0 * k, 0.015, 0.05, 0.45);
    s.AddNoise(sole, 0.07, 0.01, 0.045, 0.8, Biquad::BandPass(rate, 1500.0 * k, 1.0), n);
    s.FadeEdges(0.0, 0.03);
    return s.Finish("FootstepIndoor" + std::to_string(variant + 1), stepPeak);
}

ClipPtr AmbientRecipes::GrassStep(int variant)
{
    WhiteNoise n(2000u + static_cast<uint32_t>(variant) * 104729u);
    Synth s(0.36);
    // Blades crushed underfoot: a swish of soft noise and many tiny crackles.
    s.AddNoise(0.0, 0.3, 0.05, 0.22, 0.5, Biquad::BandPass(rate, 2600.0 + 400.0 * n.Next(), 0.6), n);
    int grains = 26 + static_cast<int>(8.0f * n.Next());
    for (int i = 0; i < grains; ++i)
    {
        double t = 0.22 * std::pow(n.Range(0.0f, 1.0f), 1.6);  // denser at the start of the step
        double g = 0.25 * (1.0 - t / 0.3) * n.Range(0.4f, 1.0f);
        s.AddNoise(t, 0.006, 0.0005, 0.003, g, Biquad::HighPass(rate, n.Range(3000.0f, 6000.0f)), n);
    }
    s.AddGlide(0.0, 90.0, 60.0, 0.02, 0.1, 0.3);  // the soft ground beneath
    s.FadeEdges(0.0, 0.04);
    return s.Finish("FootstepGrass" + std::to_string(variant + 1), stepPeak);
}

ClipPtr AmbientRecipes::VanEngine()
{
    // Idle at 900 rpm: 30 firings a second (four-stroke, four cylinders), each
    // an exhaust pulse ringing the pipe. 1470 samples a firing, 48 firings.
    const int period = 1470;
    const int firings = 48;
    Synth s(static_cast<double>(period) * firings / rate, Synth::defaultRate, true);
    WhiteNoise n(3001);
    const double cylinder[] = {1.0, 0.82, 0.93, 0.78};
    for (int i = 0; i < firings; ++i)
    {
        double t = static_cast<double>(period) * i / rate;
        double g = cylinder[i % 4] * (1.0 + 0.05 * n.Next());
        s.AddStrike(t, 95.0, {{1.0, 1.0, 0.05}, {2.0, 0.5, 0.035}, {3.1, 0.25, 0.02}, {5.3, 0.1, 0.012}}, g, 0.002);
        s.AddNoise(t, 0.03, 0.002, 0.015, 0.35 * g, Biquad::BandPass(rate, 700.0, 1.2), n);
    }
    // A steady hum at the firing rate's harmonics fills the gaps between pulses;
    // each has a whole number of cycles in the loop.
    std::vector<float>& d = s.data();
    for (size_t i = 0; i < d.size(); ++i)
    {
        double w = 2.0 * std::numbers::pi * static_cast<double>(i % period) / period;
        d[i] += static_cast<float>(0.12 * std::sin(2.0 * w) + 0.08 * std::sin(3.0 * w) + 0.05 * std::sin(4.0 * w));
    }
    s.Filter(Biquad::LowPass(rate, 2500.0));
    s.Saturate(1.5);
    return s.Finish("VanEngine", loopPeak);
}

ClipPtr AmbientRecipes::BikeEngine()
{
    // A small two-stroke at 3000 rpm: 50 buzzy firings a second, 882 samples each.
    const int period = 882;
    const int firings = 50;
    Synth s(static_cast<double>(period) * firings / rate, Synth::defaultRate, true);
    WhiteNoise n(3002);
    for (int i = 0; i < firings; ++i)
    {
        double t = static_cast<double>(period) * i / rate;
        double g = 1.0 + 0.12 * n.Next();
        s.AddStrike(t, 230.0, {{1.0, 1.0, 0.02}, {2.0, 0.6, 0.015}, {3.0, 0.45, 0.01}, {6.5, 0.2, 0.006}}, g, 0.001);
        s.AddNoise(t, 0.015, 0.001, 0.008, 0.4 * g, Biquad::BandPass(rate, 1600.0, 1.5), n);
    }
    s.Saturate(2.5);
    return s.Finish("BikeEngine", loopPeak);
}

ClipPtr AmbientRecipes::Siren()
{
    // Two wails of 1.6 s each: 650 Hz up to 1450 Hz and back. The pitch is
    // scaled a hair so the loop holds a whole number of cycles.
    const double sweep = 1.6;
    const size_t n = static_cast<size_t>(2.0 * sweep * rate);
    std::vector<double> freq(n);
    double cycles = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        double t = i / rate;
        freq[i] = 650.0 + 800.0 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / sweep));
        cycles += freq[i] / rate;
    }
    const double fit = std::round(cycles) / cycles;
    Synth s(static_cast<double>(n) / rate);
    std::vector<float>& d = s.data();
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        // Odd harmonics: a horn-like, slightly square tone.
        // sin 3x = 3 sin x - 4 sin^3 x; sin 5x = 16 sin^5 x - 20 sin^3 x + 5 sin x.
        double x = std::sin(phase), x3 = x * x * x, x5 = x3 * x * x;
        d[i] = static_cast<float>(x + 0.3 * (3.0 * x - 4.0 * x3) + 0.12 * (16.0 * x5 - 20.0 * x3 + 5.0 * x));
        phase += 2.0 * std::numbers::pi * freq[i] * fit / rate;
    }
    return s.Finish("Siren", sirenPeak);
}
