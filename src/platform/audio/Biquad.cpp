/*
 * Builds second-order filters from a frequency and a q, then runs samples through them. The
 * factories share one preparation step, and the constructor divides by a0 so that filtering needs
 * no division. The output depends on the last two inputs and outputs, so each signal needs its own
 * filter object.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
struct Coeffs
{
    double cosw, alpha;
};
Coeffs Prepare(double rate, double f, double q)
{
    // At 48000 Hz a request for 30000 becomes 23520, keeping w below pi and alpha positive.
    double w = 2.0 * std::numbers::pi * std::clamp(f, 1.0, rate * 0.49) / rate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}
}

Biquad::Biquad(double nb0, double nb1, double nb2, double na0, double na1, double na2)
    : b0(nb0 / na0), b1(nb1 / na0), b2(nb2 / na0), a1(na1 / na0), a2(na2 / na0)
{
}

Biquad Biquad::LowPass(double rate, double cutoff, double q)
{
    auto [c, a] = Prepare(rate, cutoff, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(double rate, double cutoff, double q)
{
    auto [c, a] = Prepare(rate, cutoff, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::BandPass(double rate, double centre, double q)
{
    auto [c, a] = Prepare(rate, centre, q);
    return Biquad(a, 0.0, -a, 1 + a, -2 * c, 1 - a);
}

float Biquad::Process(float xf)
{
    double x = xf;
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}
