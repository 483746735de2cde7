/*
 * Plays clips through AudioSource components and checks two sides: what the source reports and
 * what the null back end recorded. A test builds a source in the fixture's scene, starts sounds
 * and steps frames, and the scene clock decides when a sound has ended. The back end's request
 * list keeps the starts in order even after the voices are gone, while its voice count and
 * parameters describe the voices it still holds. Time moves in whole frames, so end times are
 * checked slightly before and after the exact moment.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioWorld.h"
#include "platform/scene/Scene.h"

class AudioSourceTest : public AudioFixture
{
};

TEST_F(AudioSourceTest, HeadlessInitUsesNullBackendAndLogsNothing)
{
    log.Clear();
    EXPECT_FALSE(AudioSystem::Init(true));
    EXPECT_NE(AudioSystem::Null(), nullptr);
    EXPECT_FALSE(AudioSystem::hasDevice());
    EXPECT_TRUE(log.lines().empty());
}

// A clip plays for length / pitch seconds of game time.
TEST_F(AudioSourceTest, PlayStateFollowsGameTimeAndPitch)
{
    struct Case
    {
        double length, pitch, timeScale, at;
        bool playing;
    };
    const Case cases[] = {
        {0.5, 1.0, 1.0, 0.4, true},   {0.5, 1.0, 1.0, 0.6, false},  // the plain case
        {0.5, 2.0, 1.0, 0.2, true},   {0.5, 2.0, 1.0, 0.3, false},  // twice as fast: 0.25 s
        {0.5, 0.5, 1.0, 0.9, true},   {0.5, 0.5, 1.0, 1.1, false},  // half speed: 1 s
        {0.5, 1.0, 0.5, 0.9, true},   {0.5, 1.0, 0.5, 1.1, false},  // half game time: 1 s of frames
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << " pitch " << c.pitch << " scale " << c.timeScale
                                          << " at " << c.at);
        // make_unique would build the new scene before the assignment frees the old one, so the
        // old one has to go first.
        scene.reset();  // one scene at a time
        scene = std::make_unique<Scene>();
        // At scale 0.5, 0.9 s of frames make 0.45 s of game time, short of the 0.5 s clip, and 1.1
        // s make 0.55 s, past it.
        scene->clock.timeScale = c.timeScale;
        AudioSource& s = MakeSource();
        s.SetClip(Clip("c", c.length));
        s.SetPitch(static_cast<float>(c.pitch));
        s.Play();
        // `at` is in frame (real) seconds: game time runs at the time scale.
        StepSeconds(c.at);
        EXPECT_EQ(s.isPlaying(), c.playing);
    }
}

TEST_F(AudioSourceTest, PitchChangeMidwayShortensTheRest)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 1.0));
    s.Play();
    RunUntil(0.4);
    // RunUntil stops on the first frame at or after 0.4, so the real time is read back. At exactly
    // 0.4, 0.6 s of clip would be left, lasting 0.3 s at double rate, and the end would be 0.7.
    const double changedAt = Now();
    s.SetPitch(2.0f);
    // 1 - changedAt clip seconds are left, played at twice the rate.
    const double end = changedAt + (1.0 - changedAt) / 2.0;
    // RunUntil can overshoot by up to one frame; the margin must stay longer than that or this
    // check would land past the end.
    RunUntil(end - 0.03);
    EXPECT_TRUE(s.isPlaying());
    RunUntil(end + 0.03);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutInterrupting)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("music", 1.0));
    s.Play();
    ClipPtr blip = Clip("blip", 0.5);
    s.PlayOneShot(blip);
    RunUntil(0.2);
    const double second = Now();
    s.PlayOneShot(blip);
    EXPECT_TRUE(s.isClipPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 2);

    RunUntil(0.6);  // the first blip ended at 0.5, the second runs to second + 0.5
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    EXPECT_TRUE(s.isClipPlaying());
    RunUntil(second + 0.55);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(s.isPlaying());  // the clip itself goes on to 1.0
    RunUntil(1.05);
    EXPECT_FALSE(s.isPlaying());

    ASSERT_EQ(null->requests().size(), 3u);
    EXPECT_FALSE(null->requests()[0].oneShot);
    EXPECT_TRUE(null->requests()[1].oneShot);
    EXPECT_TRUE(null->requests()[2].oneShot);
    EXPECT_EQ(null->CountOf("blip"), 2);
    EXPECT_EQ(null->requests()[1].source, "Speaker");
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipButKeepsOneShots)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 0.5));
    s.Play();
    s.PlayOneShot(Clip("shot", 1.0));
    RunUntil(0.3);
    // The restart comes near 0.3, so the clip now ends near 0.8 instead of 0.5, while the 1 s shot
    // runs on from its own start.
    const double restart = Now();
    s.Play();
    RunUntil(0.6);  // past the first start's end, not the restart's
    EXPECT_TRUE(s.isClipPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    RunUntil(restart + 0.55);
    EXPECT_FALSE(s.isClipPlaying());
}

TEST_F(AudioSourceTest, StopSilencesClipAndOneShotsAtOnce)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 2.0));
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(Clip("a", 2.0));
    s.PlayOneShot(Clip("b", 2.0));
    Step();
    ASSERT_TRUE(s.isPlaying());
    // No sound here could have ended after a single frame, and no frame follows before the checks,
    // so Stop itself has to free the voices.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndEndingTheLoopPlaysTheLapOut)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("engine", 0.5));
    s.SetLoop(true);
    s.Play();
    RunUntil(2.1);
    EXPECT_TRUE(s.isPlaying());
    // With off near 2.1, four laps are done and the fifth is under way: floor(4.2) + 1 = 5, so the
    // sound has to end at 2.5.
    const double off = Now();
    s.SetLoop(false);
    // Position off / 0.5 laps: the rest of the current lap still plays.
    const double lapEnd = (std::floor(off / 0.5) + 1.0) * 0.5;
    RunUntil(lapEnd - 0.03);
    EXPECT_TRUE(s.isPlaying());
    RunUntil(lapEnd + 0.03);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedAndReachWhatPlays)
{
    struct Case
    {
        float set, volume, pitch;
    };
    // One number is set as both volume and pitch to show their different ranges: 1.5 is cut to 1
    // as a volume but kept as a pitch, and -1 gives volume 0 but the lowest pitch.
    const Case cases[] = {
        {0.35f, 0.35f, 0.35f}, {1.5f, 1.0f, 1.5f}, {-1.0f, 0.0f, AudioSource::minPitch}, {5.0f, 1.0f, AudioSource::maxPitch}};
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 5.0));
    s.Play();
    s.PlayOneShot(Clip("shot", 5.0), 0.5f);
    ASSERT_EQ(null->requests().size(), 2u);
    const VoiceId clipVoice = null->requests()[0].voice, shotVoice = null->requests()[1].voice;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        // No frame is stepped in this loop, so both setters must pass the change to the playing
        // voices at once.
        s.SetVolume(c.set);
        s.SetPitch(c.set);
        EXPECT_FLOAT_EQ(s.volume(), c.volume);
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch);
        EXPECT_FLOAT_EQ(null->ParamsOf(clipVoice).volume, c.volume);
        EXPECT_FLOAT_EQ(null->ParamsOf(shotVoice).volume, c.volume * 0.5f);  // the one-shot keeps its scale
        EXPECT_FLOAT_EQ(null->ParamsOf(shotVoice).pitch, c.pitch);
    }
}

TEST_F(AudioSourceTest, OneShotStartsAtVolumeTimesScale)
{
    AudioSource& s = MakeSource();
    s.SetVolume(0.8f);
    s.PlayOneShot(Clip("shot", 0.2), 0.5f);
    s.PlayOneShot(Clip("shot", 0.2), 3.0f);  // cannot go past full volume
    ASSERT_EQ(null->requests().size(), 2u);
    EXPECT_FLOAT_EQ(null->requests()[0].volume, 0.4f);
    // The product is limited, not the scale: 0.8 × 3 = 2.4 becomes 1, whereas a scale cut to 1
    // would have given 0.8.
    EXPECT_FLOAT_EQ(null->requests()[1].volume, 1.0f);
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcePlaysNothingAndDeactivationStops)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 1.0));
    s.SetEnabled(false);
    s.Play();
    s.PlayOneShot(Clip("shot", 1.0));
    EXPECT_TRUE(null->requests().empty());

    s.SetEnabled(true);
    s.Play();
    ASSERT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnEnableAndNoClip)
{
    AudioSource& empty = MakeSource("Empty");
    empty.Play();
    EXPECT_TRUE(null->requests().empty());

    auto& o = scene->CreateObject("Radio");
    // The object is inactive while the component is added, so playOnEnable can be set before
    // SetActive(true) enables the source for the first time.
    o.SetActive(false);
    auto& radio = o.AddComponent<AudioSource>(Clip("tune", 1.0));
    radio.playOnEnable = true;
    EXPECT_TRUE(null->requests().empty());
    o.SetActive(true);
    ASSERT_EQ(null->requests().size(), 1u);
    EXPECT_EQ(null->requests()[0].clip, "tune");
    EXPECT_EQ(null->requests()[0].source, "Radio");
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsVoices)
{
    AudioSource& s = MakeSource();
    s.SetClip(Clip("c", 3.0));
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(Clip("shot", 3.0));
    scene->Destroy(s.gameObject());
    // Looping rules out a natural end for the clip, and the shot has seconds left. Only the back
    // end is read after this frame, as s may refer to a destroyed component.
    Step();
    EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SpatialVoiceFollowsItsObjectAndTheListenerItsTransform)
{
    auto& ear = scene->CreateObject("Ear");
    ear.AddComponent<AudioListener>();
    ear.transform.SetPosition({1.0f, 2.0f, 3.0f});
    ear.transform.SetEulerAngles({0.0f, 90.0f, 0.0f});  // turned right: facing +X

    AudioSource& s = MakeSource();
    s.spatial = true;
    s.SetClip(Clip("c", 3.0));
    s.gameObject().transform.SetPosition({3.0f, 0.0f, 4.0f});
    s.Play();
    const VoiceId v = null->requests()[0].voice;
    EXPECT_TRUE(null->requests()[0].spatial);
    // No frame has passed yet, so Play itself must have handed over the position.
    EXPECT_FLOAT_EQ(null->ParamsOf(v).position.z, 4.0f);

    s.gameObject().transform.SetPosition({-2.0f, 1.0f, 0.5f});
    Step();
    const glm::vec3 p = null->ParamsOf(v).position;
    EXPECT_FLOAT_EQ(p.x, -2.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 0.5f);

    const glm::vec3 e = null->listenerPosition(), f = null->listenerForward();
    EXPECT_FLOAT_EQ(e.x, 1.0f);
    EXPECT_FLOAT_EQ(e.y, 2.0f);
    EXPECT_FLOAT_EQ(e.z, 3.0f);
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, ApplicationPauseReachesTheBackendThroughTheListener)
{
    scene->CreateObject("Ear").AddComponent<AudioListener>();
    scene->Pause(true);
    EXPECT_TRUE(null->paused());
    scene->Pause(false);
    EXPECT_FALSE(null->paused());
}

TEST_F(AudioSourceTest, FinishedVoicesAreCollected)
{
    AudioSource& s = MakeSource();
    for (int i = 0; i < 5; ++i) s.PlayOneShot(Clip("shot", 0.1));
    EXPECT_EQ(null->voiceCount(), 5u);
    // The test never asks the back end to collect, so stepping frames has to do it.
    RunUntil(0.2);
    EXPECT_EQ(null->voiceCount(), 0u);
    EXPECT_EQ(null->requests().size(), 5u);  // the record stays
}

TEST_F(AudioSourceTest, OneShotsAreCappedByCuttingTheOldest)
{
    AudioSource& s = MakeSource();
    // Three more than the cap are started, so the first three must be cut. With 5 s clips and no
    // frames between, nothing but the cap can have ended them.
    for (size_t i = 0; i < AudioSource::maxOneShots + 3; ++i) s.PlayOneShot(Clip("shot", 5.0));
    EXPECT_EQ(s.oneShotsPlaying(), static_cast<int>(AudioSource::maxOneShots));
    EXPECT_FALSE(null->IsPlaying(null->requests()[0].voice, Now()));
    EXPECT_TRUE(null->IsPlaying(null->requests().back().voice, Now()));
}

TEST_F(AudioSourceTest, EarliestEnabledListenerIsTheEar)
{
    auto& first = scene->CreateObject("First");
    auto& firstEar = first.AddComponent<AudioListener>();
    first.transform.SetPosition({1.0f, 0.0f, 0.0f});
    auto& second = scene->CreateObject("Second");
    second.AddComponent<AudioListener>();
    second.transform.SetPosition({2.0f, 0.0f, 0.0f});
    AudioWorld* world = scene->FindService<AudioWorld>();
    ASSERT_NE(world, nullptr);

    Step();
    EXPECT_EQ(world->listener(), &firstEar);
    EXPECT_FLOAT_EQ(null->listenerPosition().x, 1.0f);

    first.SetActive(false);  // the next one takes over
    Step();
    EXPECT_FLOAT_EQ(null->listenerPosition().x, 2.0f);
    // The order follows enabling, not creation: First was added earlier but re-enabled later, so
    // Second stays the ear.
    first.SetActive(true);  // back at the end of the queue
    Step();
    EXPECT_FLOAT_EQ(null->listenerPosition().x, 2.0f);
}
