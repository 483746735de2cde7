#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/Biquad.h"
#include "core/sounds/SoundBank.h"
#include "platform/log/Log.h"

namespace
{
// Largest change between neighbouring samples.
float MaxStep(const std::vector<float>& s)
{
    float m = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// Share of the clip's energy below `cutoff` Hz (a fourth-order low pass).
double LowShare(const AudioClip& c, double cutoff)
{
    Biquad a = Biquad::LowPass(c.sampleRate(), cutoff), b = Biquad::LowPass(c.sampleRate(), cutoff);
    double low = 0.0, all = 0.0;
    for (float x : c.samples())
    {
        float y = b.Process(a.Process(x));
        low += static_cast<double>(y) * y;
        all += static_cast<double>(x) * x;
    }
    return all > 0.0 ? low / all : 0.0;
}

struct LengthRange
{
    SoundKind kind;
    double min, max;  // seconds
};
// How long each kind of sound may sensibly be.
const LengthRange ranges[] = {
    {SoundKind::Effect, 0.2, 3.0},   {SoundKind::Music, 20.0, 40.0}, {SoundKind::Footstep, 0.1, 0.6},
    {SoundKind::Loop, 0.5, 10.0},    {SoundKind::Interface, 0.01, 0.2},
};
}

TEST(SoundBank, HasTheElevenEffectsInTheGameOrder)
{
    const char* names[] = {"NewOrder",       "CashSound",      "BoxSound",        "BoxOpenSound",
                           "BoxCloseSound",  "CrateOpenSound", "PutCartonSound",  "DisposeBoxSound",
                           "ShopOpenSound",  "ShopCloseSound", "DayEndSound"};
    auto effects = SoundBank::Effects();
    ASSERT_EQ(effects.size(), 11u);
    for (size_t i = 0; i < 11; ++i)
    {
        ASSERT_NE(effects[i], nullptr);
        EXPECT_EQ(effects[i]->name(), names[i]);
        EXPECT_EQ(SoundBank::Get(names[i]), effects[i]);
    }
}

TEST(SoundBank, HasMusicFootstepsLoopsAndClick)
{
    for (const char* n : {"ShopTune", "StreetTune", "VanEngine", "BikeEngine", "Siren", "UIClick"})
        EXPECT_TRUE(SoundBank::Has(n)) << n;
    for (const char* group : {"FootstepIndoor", "FootstepGrass"})
    {
        auto steps = SoundBank::Group(group);
        ASSERT_EQ(steps.size(), static_cast<size_t>(SoundBank::footstepVariants)) << group;
        // Variants really differ from each other.
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i]->samples(), steps[0]->samples()) << group << i;
    }
}

TEST(SoundBank, UnknownNameIsNullWithAnErrorLine)
{
    Log::SetConsole(false);
    LogCapture log;
    EXPECT_EQ(SoundBank::Get("NoSuchSound"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchSound"));
}

TEST(SoundBank, EveryClipIsAudibleUnclippedAndSensiblyLong)
{
    std::set<std::string> seen;
    for (const SoundBank::Entry& e : SoundBank::All())
    {
        ASSERT_NE(e.clip, nullptr);
        const AudioClip& c = *e.clip;
        SCOPED_TRACE(c.name());
        EXPECT_TRUE(seen.insert(c.name()).second) << "names are unique";
        EXPECT_GE(c.sampleRate(), 22050);
        const auto* r = std::find_if(std::begin(ranges), std::end(ranges), [&](auto& x) { return x.kind == e.kind; });
        ASSERT_NE(r, std::end(ranges));
        EXPECT_GE(c.length(), r->min);
        EXPECT_LE(c.length(), r->max);
        EXPECT_LE(c.Peak(), 1.0f);
        EXPECT_GE(c.Peak(), 0.1f) << "silent or nearly so";
        EXPECT_GE(c.Rms(), 0.01f) << "barely audible";
        // Nothing sits pinned at full scale (a sign of clipping).
        const auto pinned = std::count_if(c.samples().begin(), c.samples().end(), [](float s) { return std::fabs(s) > 0.999f; });
        EXPECT_EQ(pinned, 0);
    }
}

// One-shots start from silence and die away to it, so they never click.
TEST(SoundBank, OneShotsStartAndEndSilent)
{
    for (const SoundBank::Entry& e : SoundBank::All())
    {
        if (e.kind == SoundKind::Music || e.kind == SoundKind::Loop) continue;
        const auto& s = e.clip->samples();
        SCOPED_TRACE(e.clip->name());
        EXPECT_LE(std::fabs(s.front()), 0.01f);
        EXPECT_LE(std::fabs(s.back()), 0.01f);
    }
}

// A loop is seamless when the jump from its last sample back to its first is
// no bigger than the steps inside it, and it starts and ends near zero.
TEST(SoundBank, LoopsStartAndEndNearZeroAndJoinWithoutAJump)
{
    int loops = 0;
    for (const SoundBank::Entry& e : SoundBank::All())
    {
        if (e.kind != SoundKind::Music && e.kind != SoundKind::Loop) continue;
        ++loops;
        const auto& s = e.clip->samples();
        SCOPED_TRACE(e.clip->name());
        const float step = MaxStep(s);
        EXPECT_LE(std::fabs(s.front()), 0.05f);
        EXPECT_LE(std::fabs(s.back()), std::max(0.05f, step));
        EXPECT_LE(std::fabs(s.back() - s.front()), step);
    }
    EXPECT_EQ(loops, 5);  // two tunes, two motors, the siren
}

// Thuds live low, bells and chimes high, footsteps in between.
TEST(SoundBank, EachSoundHasTheColourOfWhatItStandsFor)
{
    struct Case
    {
        const char* name;
        double lowMin, lowMax;  // share of energy below 600 Hz
    };
    const Case cases[] = {
        {"BoxSound", 0.5, 1.0},      {"BoxCloseSound", 0.3, 1.0},  {"VanEngine", 0.6, 1.0},
        {"ShopOpenSound", 0.0, 0.1}, {"NewOrder", 0.0, 0.1},       {"CashSound", 0.0, 0.3},
        {"UIClick", 0.0, 0.2},       {"FootstepGrass1", 0.0, 0.4}, {"FootstepIndoor1", 0.0, 0.8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipPtr clip = SoundBank::Get(c.name);
        ASSERT_NE(clip, nullptr);
        const double share = LowShare(*clip, 600.0);
        EXPECT_GE(share, c.lowMin);
        EXPECT_LE(share, c.lowMax);
    }
}
