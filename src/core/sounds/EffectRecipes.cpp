#include "core/sounds/EffectRecipes.h"

#include <cmath>

#include "platform/audio/Synth.h"

namespace
{
constexpr double rate = Synth::defaultRate;
constexpr float effectPeak = 0.8f;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A small metal bar struck by a hard mallet (glockenspiel-like).
void Glock(Synth& s, double t, double f, double gain, double ring)
{
    s.AddStrike(t, f, {{1.0, 1.0, ring}, {2.76, 0.35, ring * 0.35}, {5.40, 0.15, ring * 0.15}, {8.93, 0.05, ring * 0.08}},
                gain, 0.001);
}

// A small bell: inharmonic, bright, long.
void Bell(Synth& s, double t, double f, double gain, double ring)
{
    s.AddStrike(t, f,
                {{1.0, 1.0, ring}, {1.51, 0.25, ring * 0.6}, {2.0, 0.45, ring * 0.5}, {2.76, 0.3, ring * 0.3},
                 {3.92, 0.18, ring * 0.2}, {5.40, 0.1, ring * 0.12}},
                gain, 0.0008);
}

// A cardboard thump: a falling low sine and muffled noise.
void Thump(Synth& s, double t, double gain, double f0, WhiteNoise& n)
{
    s.AddGlide(t, f0, f0 * 0.5, 0.03, 0.14, gain);
    s.AddNoise(t, 0.12, 0.002, 0.07, gain * 0.9, Biquad::LowPass(rate, 700.0, 0.9), n);
    s.AddNoise(t, 0.06, 0.001, 0.035, gain * 0.35, Biquad::BandPass(rate, 1400.0, 1.2), n);
}

// A wooden knock: short low modes and a dry crack.
void Knock(Synth& s, double t, double f, double gain, WhiteNoise& n)
{
    s.AddStrike(t, f, {{1.0, 1.0, 0.09}, {2.7, 0.5, 0.05}, {5.2, 0.25, 0.03}}, gain, 0.0005);
    s.AddNoise(t, 0.05, 0.0005, 0.025, gain * 0.7, Biquad::BandPass(rate, 1800.0, 1.5), n);
}

// Cardboard flap swinging through the air.
void Swish(Synth& s, double t, double centre, double length, double gain, WhiteNoise& n)
{
    s.AddNoise(t, length, length * 0.45, length * 1.2, gain, Biquad::BandPass(rate, centre, 0.9), n);
}
}

ClipPtr EffectRecipes::NewOrder()
{
    Synth s(1.1);
    const double notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i) Glock(s, 0.09 * i, Midi(notes[i]), i == 2 ? 1.0 : 0.7, i == 2 ? 0.9 : 0.45);
    Glock(s, 0.27, Midi(96), 0.25, 0.6);  // a C7 sparkle over the last note
    s.FadeEdges(0.0, 0.05);
    return s.Finish("NewOrder", effectPeak);
}

ClipPtr EffectRecipes::CashSound()
{
    Synth s(1.4);
    WhiteNoise n(11);
    // Drawer mechanism: three quick clicks and a low thunk as it slides out.
    for (int i = 0; i < 3; ++i)
        s.AddNoise(0.025 * i, 0.02, 0.0005, 0.012, 0.5, Biquad::BandPass(rate, 3200.0 - 500.0 * i, 2.0), n);
    s.AddGlide(0.06, 140.0, 70.0, 0.04, 0.12, 0.5);
    // The ching: two bright bells a shade apart.
    Bell(s, 0.09, 2093.0, 0.9, 1.1);
    Bell(s, 0.105, 2637.0, 0.55, 0.9);
    // Coins settling.
    const double coinTimes[] = {0.16, 0.21, 0.27, 0.31, 0.38, 0.46};
    for (int i = 0; i < 6; ++i)
        s.AddStrike(coinTimes[i], n.Range(4200.0f, 6500.0f), {{1.0, 1.0, 0.08}, {1.7, 0.5, 0.05}}, 0.18 - 0.02 * i);
    s.FadeEdges(0.0, 0.08);
    return s.Finish("CashSound", effectPeak);
}

ClipPtr EffectRecipes::BoxSound()
{
    Synth s(0.35);
    WhiteNoise n(21);
    Thump(s, 0.0, 1.0, 115.0, n);
    s.FadeEdges(0.0, 0.03);
    return s.Finish("BoxSound", effectPeak);
}

ClipPtr EffectRecipes::BoxOpenSound()
{
    Synth s(0.6);
    WhiteNoise n(31);
    // Tape pulled off: a fast train of tiny tearing grains.
    for (int i = 0; i < 18; ++i)
        s.AddNoise(0.007 * i, 0.012, 0.001, 0.006, 0.35 + 0.2 * n.Next(), Biquad::BandPass(rate, 2600.0, 1.0), n);
    Swish(s, 0.17, 1100.0, 0.12, 0.9, n);
    s.AddGlide(0.26, 180.0, 110.0, 0.02, 0.06, 0.3);  // the first flap slaps the box side
    Swish(s, 0.31, 950.0, 0.12, 0.8, n);
    s.AddGlide(0.40, 170.0, 100.0, 0.02, 0.06, 0.3);
    s.FadeEdges(0.0, 0.04);
    return s.Finish("BoxOpenSound", effectPeak);
}

ClipPtr EffectRecipes::BoxCloseSound()
{
    Synth s(0.5);
    WhiteNoise n(41);
    Swish(s, 0.0, 900.0, 0.1, 0.7, n);
    Swish(s, 0.08, 800.0, 0.1, 0.7, n);
    Thump(s, 0.19, 1.0, 130.0, n);
    s.FadeEdges(0.0, 0.04);
    return s.Finish("BoxCloseSound", effectPeak);
}

ClipPtr EffectRecipes::CrateOpenSound()
{
    Synth s(1.05);
    WhiteNoise n(51);
    // The creak: stick-slip pulses through two wooden resonances, rising in rate.
    const double creakLen = 0.46;
    std::vector<float> pulses(static_cast<size_t>(creakLen * rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < pulses.size(); ++i)
    {
        double t = i / rate;
        double f = 70.0 + 110.0 * (t / creakLen) + 15.0 * std::sin(t * 23.0);
        phase += f / rate;
        if (phase >= 1.0)
        {
            phase -= 1.0;
            double swell = std::sin(3.14159265 * t / creakLen);
            pulses[i] = static_cast<float>(swell * (0.7 + 0.3 * n.Next()));
        }
    }
    std::vector<float> creak(pulses.size(), 0.0f);
    Biquad body1 = Biquad::BandPass(rate, 520.0, 9.0), body2 = Biquad::BandPass(rate, 1350.0, 7.0);
    for (size_t i = 0; i < pulses.size(); ++i) creak[i] = body1.Process(pulses[i]) * 1.3f + body2.Process(pulses[i]) * 0.7f;
    s.AddBuffer(0.0, creak, 1.6);
    // Nails let go, the lid clacks and settles.
    Knock(s, 0.50, 310.0, 1.0, n);
    Knock(s, 0.63, 430.0, 0.55, n);
    Knock(s, 0.71, 380.0, 0.3, n);
    s.FadeEdges(0.0, 0.05);
    return s.Finish("CrateOpenSound", effectPeak);
}

ClipPtr EffectRecipes::PutCartonSound()
{
    Synth s(0.3);
    WhiteNoise n(61);
    s.AddNoise(0.0, 0.09, 0.05, 0.08, 0.3, Biquad::BandPass(rate, 2200.0, 0.8), n);  // slide
    s.AddGlide(0.09, 210.0, 130.0, 0.02, 0.07, 0.8);                                   // set down
    s.AddNoise(0.09, 0.05, 0.001, 0.03, 0.5, Biquad::BandPass(rate, 800.0, 1.0), n);
    s.FadeEdges(0.0, 0.03);
    return s.Finish("PutCartonSound", effectPeak);
}

ClipPtr EffectRecipes::DisposeBoxSound()
{
    Synth s(0.75);
    WhiteNoise n(71);
    s.AddNoise(0.0, 0.22, 0.14, 0.18, 0.45, Biquad::BandPass(rate, 650.0, 0.7), n);  // through the air
    // The bin: a hollow plastic body ringing under the box's thud.
    s.AddStrike(0.2, 175.0, {{1.0, 1.0, 0.28}, {2.35, 0.6, 0.2}, {3.9, 0.35, 0.13}, {6.3, 0.18, 0.08}}, 0.7);
    Thump(s, 0.2, 0.8, 105.0, n);
    // Lid and box rattling as they settle.
    const double rattles[] = {0.33, 0.41, 0.46, 0.5};
    for (int i = 0; i < 4; ++i)
        s.AddStrike(rattles[i], 420.0 + 60.0 * i, {{1.0, 1.0, 0.05}, {2.7, 0.4, 0.03}}, 0.35 - 0.06 * i);
    s.FadeEdges(0.0, 0.05);
    return s.Finish("DisposeBoxSound", effectPeak);
}

ClipPtr EffectRecipes::ShopOpenSound()
{
    Synth s(1.7);
    WhiteNoise n(81);
    // The clapper swings back and forth: quick strikes, each softer, on a pair of bells.
    const double hits[] = {0.0, 0.07, 0.15, 0.22, 0.31, 0.42, 0.56};
    for (int i = 0; i < 7; ++i)
    {
        double g = 1.0 / (1.0 + 0.45 * i);
        double f = (i % 2 ? 2960.0 : 2350.0) * (1.0 + 0.006 * n.Next());
        Bell(s, hits[i], f, g, 0.9);
    }
    s.FadeEdges(0.0, 0.1);
    return s.Finish("ShopOpenSound", effectPeak);
}

ClipPtr EffectRecipes::ShopCloseSound()
{
    Synth s(2.3);
    const double notes[] = {79, 76, 72};  // G5 E5 C5, falling
    for (int i = 0; i < 3; ++i)
        s.AddStrike(0.36 * i, Midi(notes[i]), {{1.0, 1.0, 1.5}, {2.0, 0.2, 0.8}, {2.76, 0.3, 0.5}, {5.40, 0.1, 0.25}},
                    i == 2 ? 1.0 : 0.8, 0.004);
    s.FadeEdges(0.0, 0.15);
    return s.Finish("ShopCloseSound", effectPeak);
}

ClipPtr EffectRecipes::DayEndSound()
{
    Synth s(2.3);
    WhiteNoise n(91);
    auto mallet = [&](double t, double note, double g, double ring) {
        s.AddStrike(t, Midi(note), {{1.0, 1.0, ring}, {4.0, 0.25, ring * 0.25}, {10.0, 0.06, ring * 0.1}}, g);
    };
    const double run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) mallet(0.13 * i, run[i], 0.8, 0.5);
    mallet(0.52, 83, 0.6, 0.3);  // B5 leading back home
    const double chord[] = {72, 76, 79, 84};
    for (double c : chord) mallet(0.65, c, 0.55, 1.3);
    s.AddStrike(0.65, Midi(48), {{1.0, 1.0, 1.2}, {2.0, 0.4, 0.6}, {3.0, 0.2, 0.3}}, 0.7);  // C3 underneath
    for (int i = 0; i < 5; ++i)  // a light shaker
        s.AddNoise(0.13 * i, 0.05, 0.002, 0.03, 0.12, Biquad::HighPass(rate, 6500.0), n);
    s.FadeEdges(0.0, 0.2);
    return s.Finish("DayEndSound", effectPeak);
}

ClipPtr EffectRecipes::UIClick()
{
    Synth s(0.045);
    WhiteNoise n(101);
    s.AddStrike(0.0, 1900.0, {{1.0, 1.0, 0.025}, {2.3, 0.3, 0.012}}, 0.8, 0.0005);
    s.AddNoise(0.0, 0.008, 0.0003, 0.004, 0.4, Biquad::HighPass(rate, 4000.0), n);
    s.FadeEdges(0.0, 0.01);
    return s.Finish("UIClick", 0.5f);
}
