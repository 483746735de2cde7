/*
 * Checks how an AudioClip derives its length, converts between 16-bit integers and floats, and
 * cleans bad samples when it is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"

TEST(AudioClip, LengthIsSamplesOverRate)
{
    struct Case
    {
        int rate;
        size_t samples;
        double seconds;
    };
    const Case cases[] = {{44100, 22050, 0.5}, {1000, 250, 0.25}, {32000, 0, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AudioClip("x", c.rate, std::vector<float>(c.samples, 0.0f)).length(), c.seconds);
}

TEST(AudioClip, Pcm16RoundTripsAndFloatIsClamped)
{
    // The scale is 32768, so 16384 gives 0.5 and -32768 gives -1; 32767 stays just under 1 and
    // must still come back unchanged.
    AudioClip a = AudioClip::FromPcm16("p", 8000, {0, 16384, -32768, 32767});
    EXPECT_FLOAT_EQ(a.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(a.samples()[2], -1.0f);
    EXPECT_EQ(a.ToPcm16(), (std::vector<int16_t>{0, 16384, -32768, 32767}));

    // The constructor itself clamps 2 to 1 and -3 to -1 and turns NaN into 0.
    AudioClip f("f", 8000, {2.0f, -3.0f, NAN, 0.25f});
    EXPECT_FLOAT_EQ(f.Peak(), 1.0f);
    EXPECT_EQ(f.ToPcm16()[0], 32767);  // full scale saturates
    EXPECT_EQ(f.ToPcm16()[1], -32768);
    EXPECT_EQ(f.samples()[2], 0.0f);
    EXPECT_FLOAT_EQ(f.samples()[3], 0.25f);
    // RMS of {1, -1, 0, 0.25}: sqrt((1 + 1 + 0 + 1/16) / 4).
    EXPECT_NEAR(f.Rms(), std::sqrt(2.0625 / 4.0), 1e-6);
}

TEST(AudioClip, ClipsHaveDistinctIds)
{
    AudioClip a("a", 100, {}), b("b", 100, {});
    EXPECT_NE(a.id(), b.id());
}
