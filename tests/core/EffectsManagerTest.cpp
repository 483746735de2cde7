/*
 * Checks sound, volume, saved settings and vibration by building a scene with a data manager and
 * an EffectsManager wired to five audio sources, two sliders and a toggle button. Tests raise
 * events through FPS_Constaints or move a slider, then read the requests logged by the null audio
 * backend, the source volumes, the recorded vibrations or the saved player text. Build must run
 * before the component pointers are used, and a save that should be loaded has to be written
 * before Build.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AlertMessage.h"
#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/EffectsManager.h"
#include "core/FPS_Constaints.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/VibrationRecorder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace
{
class EffectsManagerTest : public CoreFixture
{
protected:
    // The backend pointer is fetched after Init, which sets up the system it comes from. The
    // vibration recorder is global, so it is emptied here and again in the destructor to keep one
    // test's entries out of the next.
    EffectsManagerTest()
    {
        AudioSystem::Init(true);
        null = AudioSystem::Null();
        VibrationRecorder::Global().Clear();
    }
    ~EffectsManagerTest() override
    {
        AudioSystem::Shutdown();
        VibrationRecorder::Global().Clear();
    }

    /// A quiet clip of one second at 1000 Hz.
    static ClipPtr Clip(const std::string& name)
    {
        return std::make_shared<const AudioClip>(name, 1000, std::vector<float>(1000, 0.1f));
    }

    /// The data manager, then the effects manager with its sources, sliders and switch.
    void Build()
    {
        scene->CreateObject("DataManager").AddComponent<DataManager>();
        SceneObject& obj = scene->CreateObject("EffectsManager");
        // The object is inactive while its references are filled in and is switched on as the last
        // step, so start-up work that waits for activation finds the sources, sliders, button and
        // clips in place.
        obj.SetActive(false);
        fx = &obj.AddComponent<EffectsManager>();
        auto source = [&](const char* name) { return &scene->CreateObject(name, &obj).AddComponent<AudioSource>(); };
        music1 = source("Music1");
        music2 = source("Music2");
        effects = source("Effects");
        bike = source("Bike");
        van = source("Van");
        fx->musicSource1 = music1;
        fx->musicSource2 = music2;
        fx->effectsSource = effects;
        fx->vehicleBike = bike;
        fx->vehicleVan = van;
        musicSlider = &scene->CreateObject("MusicSlider").AddComponent<Slider>();
        sfxSlider = &scene->CreateObject("SfxSlider").AddComponent<Slider>();
        // Moving a slider reaches the manager through these handlers. They capture this and read
        // fx when called, so they use the manager that the latest Build stored.
        musicSlider->onValueChanged.AddWired([this](float) { fx->MusicSliderValueChange(); });
        sfxSlider->onValueChanged.AddWired([this](float) { fx->SoundFXSliderValueChange(); });
        fx->musicVolumeSlider = musicSlider;
        fx->effectsVolumeSlider = sfxSlider;
        SceneObject& toggle = scene->CreateObject("Vibration");
        toggleImage = &toggle.AddComponent<Image>();
        fx->vibrationToggleButton = &toggle.AddComponent<Button>();
        fx->toggleImageOn = "ToggleOn";
        fx->toggleImageOff = "ToggleOff";
        // The index in this list matches the numeric value of the SoundEffects member, so clip3
        // belongs to the member with value 3.
        for (int i = 0; i < 11; ++i) fx->soundEffects.push_back(Clip("clip" + std::to_string(i)));
        obj.SetActive(true);
    }

    nlohmann::json PlayerFile() const { return nlohmann::json::parse(SaveText(SaveFileType::PlayerData)); }

    NullAudioBackend* null = nullptr;
    // These component pointers own nothing. They dangle once the scene is replaced, until Build
    // assigns them again.
    EffectsManager* fx = nullptr;
    AudioSource *music1 = nullptr, *music2 = nullptr, *effects = nullptr, *bike = nullptr, *van = nullptr;
    Slider *musicSlider = nullptr, *sfxSlider = nullptr;
    Image* toggleImage = nullptr;
};

TEST_F(EffectsManagerTest, EachEffectPlaysItsOwnClipOnceOnTheEffectsSource)
{
    Build();
    ASSERT_NE(null, nullptr);
    // Requests made while building are dropped, so that after effect i the log holds exactly i + 1
    // entries.
    null->ClearRequests();
    std::vector<SoundEffects> expected;
    for (int i = 0; i < 11; ++i)
    {
        const auto effect = static_cast<SoundEffects>(i);
        FPS_Constaints::playSound.Raise(effect);
        expected.push_back(effect);
        EXPECT_EQ(fx->PlayedEffects(), expected);
        ASSERT_EQ(null->requests().size(), static_cast<size_t>(i + 1)) << EnumName(effect);
        const auto& r = null->requests().back();
        EXPECT_EQ(r.clip, "clip" + std::to_string(i)) << EnumName(effect);
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.source, effects->gameObject().Path());
    }
}

TEST_F(EffectsManagerTest, EffectsOverlapAndUseTheEffectVolume)
{
    Build();
    sfxSlider->SetValue(0.4f);
    null->ClearRequests();
    FPS_Constaints::playSound.Raise(SoundEffects::BoxSound);
    // One frame is far shorter than the one-second clip, so the first effect is still sounding
    // when the second starts and both count as playing.
    Step();
    FPS_Constaints::playSound.Raise(SoundEffects::PutCartonSound);
    EXPECT_EQ(effects->oneShotsPlaying(), 2);
    ASSERT_EQ(null->requests().size(), 2u);
    for (const auto& r : null->requests()) EXPECT_FLOAT_EQ(r.volume, 0.4f);
}

TEST_F(EffectsManagerTest, SlidersDriveTheirSourcesAndNothingIsSavedUntilPause)
{
    Build();
    const std::string before = SaveText(SaveFileType::PlayerData);
    musicSlider->SetValue(0.3f);
    sfxSlider->SetValue(0.6f);
    fx->VibrationToggle();
    for (AudioSource* s : {music1, music2}) EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    for (AudioSource* s : {effects, bike, van}) EXPECT_FLOAT_EQ(s->volume(), 0.6f);
    EXPECT_EQ(toggleImage->sprite, "ToggleOff");
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), before);

    scene->Pause(false);  // a resume does not save either
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), before);

    scene->Pause(true);
    const auto file = PlayerFile();
    EXPECT_FLOAT_EQ(file["musicVolume"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(file["sfxVolume"].get<float>(), 0.6f);
    EXPECT_EQ(file["isVibrating"], false);
}

TEST_F(EffectsManagerTest, SavedVolumeIsTheFirstMusicSourcesVolume)
{
    Build();
    musicSlider->SetValue(0.5f);
    // The second music source and the effects source are changed directly, bypassing the sliders.
    // The save then holds 0.5 from music1, not 0.9 from music2, and 0.2 from the effects source
    // although its slider was not moved.
    music2->SetVolume(0.9f);
    effects->SetVolume(0.2f);
    scene->Pause(true);
    EXPECT_FLOAT_EQ(PlayerFile()["musicVolume"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(PlayerFile()["sfxVolume"].get<float>(), 0.2f);
}

TEST_F(EffectsManagerTest, LoadsSettingsIntoSlidersSourcesAndSwitch)
{
    struct Case
    {
        const char* file;  // empty: a new game
        bool vibration;
        float music;
        float sfx;
        const char* image;
    };
    const Case cases[] = {
        {"", true, 1.0f, 1.0f, "ToggleOn"},
        {R"({"isVibrating":false,"musicVolume":0.25,"sfxVolume":0.75})", false, 0.25f, 0.75f, "ToggleOff"},
    };
    for (const Case& c : cases)
    {
        // The old scene is destroyed before the new one is made; assigning directly would
        // construct the new scene while the old one still existed.
        scene.reset();
        scene = std::make_unique<Scene>();
        if (*c.file) WriteSave(SaveFileType::PlayerData, c.file);
        Build();
        EXPECT_EQ(fx->isVibration, c.vibration) << c.file;
        EXPECT_EQ(toggleImage->sprite, c.image) << c.file;
        EXPECT_FLOAT_EQ(musicSlider->value, c.music) << c.file;
        EXPECT_FLOAT_EQ(sfxSlider->value, c.sfx) << c.file;
        for (AudioSource* s : {music1, music2}) EXPECT_FLOAT_EQ(s->volume(), c.music) << c.file;
        for (AudioSource* s : {effects, bike, van}) EXPECT_FLOAT_EQ(s->volume(), c.sfx) << c.file;
    }
}

TEST_F(EffectsManagerTest, EveryAlertAsksForOne250msVibrationOnlyWhenVibrationIsOn)
{
    Build();
    SceneObject& bannerObj = scene->CreateObject("Alert");
    bannerObj.AddComponent<AlertMessage>();
    for (bool on : {true, false})
    {
        VibrationRecorder::Global().Clear();
        // The flag is set without VibrationToggle. With it on, two alerts give two entries of 250;
        // with it off, the recorder cleared at the top of the pass stays empty.
        fx->isVibration = on;
        for (const char* text : {"Not Enough Cash", "Complete Tutorial First"})
        {
            FPS_Constaints::newAlert.Raise(text);
            Step();
        }
        const std::vector<long long> expected = on ? std::vector<long long>{250, 250} : std::vector<long long>{};
        EXPECT_EQ(VibrationRecorder::Global().durations(), expected) << "vibration " << on;
    }
}
}
