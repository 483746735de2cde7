// The OpenAL Soft back end on a real (silent) device, so the window runs'
// sound path runs here too.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/OpenALBackend.h"

namespace
{
// Makes a square wave: the sign flips every 25 samples, so a full cycle takes 50 and the pitch is
// 22050 / 50 = 441 Hz.
ClipPtr Tone(const char* name, double seconds)
{
    std::vector<float> samples(static_cast<size_t>(seconds * 22050.0));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 0.3f : -0.3f;
    return std::make_shared<const AudioClip>(name, 22050, std::move(samples));
}

// Opens a fresh back end for each test, so a pool filled by one test cannot affect the next. The
// driver variable is set once before the first test, because the library must see it before it
// opens a device.
class OpenALBackendTest : public ::testing::Test
{
protected:
    // OpenAL Soft's own silent output, which mixes in real time like a sound card.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
    void SetUp() override
    {
        backend = OpenALBackend::Open();
        ASSERT_NE(backend, nullptr) << "OpenAL Soft did not open its silent output";
    }
    std::unique_ptr<OpenALBackend> backend;
};
}

TEST_F(OpenALBackendTest, VoicesPlayUntilStoppedAndChangeWhilePlaying)
{
    EXPECT_TRUE(backend->isDevice());
    EXPECT_FALSE(backend->deviceName().empty());
    ClipPtr hum = Tone("Hum", 0.5);
    VoiceParams loop;
    // The device runs in real time, so a looping voice is used: it cannot run out between the
    // checks.
    loop.loop = true;
    VoiceId v = backend->Start(hum, loop, {}, 0.0);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(backend->IsPlaying(v, 0.0));
    VoiceParams louder = loop;
    louder.volume = 0.3f;
    louder.pitch = 1.5f;
    louder.spatial = true;
    louder.position = {2, 0, 5};
    backend->Update(v, louder, 0.1);
    EXPECT_TRUE(backend->IsPlaying(v, 0.1));
    backend->Stop(v, 0.2);
    EXPECT_FALSE(backend->IsPlaying(v, 0.2));
    backend->Stop(v, 0.3);  // a stopped voice is ignored
    EXPECT_EQ(backend->Start(std::make_shared<const AudioClip>("Empty", 22050, std::vector<float>{}), loop, {}, 0.3), 0u)
        << "an empty clip is refused";
}

TEST_F(OpenALBackendTest, AFullPoolTakesTheOldestOneShotAndRefusesWhenEveryVoiceLoops)
{
    ClipPtr tick = Tone("Tick", 0.5);
    ClipPtr hum = Tone("Hum", 0.5);
    VoiceParams once, loop;
    loop.loop = true;
    VoiceId oldest = backend->Start(tick, once, {}, 0.0);
    ASSERT_NE(oldest, 0u);
    std::vector<VoiceId> loops;
    // Counting starts at 1 because the tick already holds one source; the loops take the rest.
    for (size_t i = 1; i < OpenALBackend::maxSources; ++i) loops.push_back(backend->Start(hum, loop, {}, 0.0));
    for (VoiceId l : loops) ASSERT_NE(l, 0u);

    VoiceId newest = backend->Start(tick, once, {}, 0.0);
    ASSERT_NE(newest, 0u) << "the one-shot gives up its source";
    EXPECT_FALSE(backend->IsPlaying(oldest, 0.0));
    EXPECT_TRUE(backend->IsPlaying(newest, 0.0));
    EXPECT_TRUE(backend->IsPlaying(loops.front(), 0.0));

    // Stop and Collect together free the one source not held by a loop, so the next loop fits and
    // the one after is refused with id 0.
    backend->Stop(newest, 0.0);
    backend->Collect(0.0);
    EXPECT_NE(backend->Start(hum, loop, {}, 0.0), 0u) << "the freed source is taken again";
    EXPECT_EQ(backend->Start(hum, loop, {}, 0.0), 0u) << "every source loops: nothing gives way";
}
