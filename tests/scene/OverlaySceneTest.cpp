/*
 * Builds the core, day, tutorial and overlay scenes under one canvas and drives them as a player
 * would, through events, clicks and stepped time. Results are read from the scene objects, the
 * silent audio back end, the vibration recorder and the saved player file. The audio system and
 * the recorder are global, so the fixture resets them around each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AlertMessage.h"
#include "core/CoreFixture.h"
#include "core/EffectsManager.h"
#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "day/DayStatsManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/VibrationRecorder.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scene/CanvasLayers.h"
#include "scene/DayScene.h"
#include "scene/OverlayScene.h"
#include "scene/TutorialScene.h"
#include "tutorial/TutorialManager.h"

namespace
{
class OverlaySceneTest : public CoreFixture
{
protected:
    // Audio is started before any scene is built, since the builders create the audio sources.
    // CoreScene comes first because the other builders take its objects, and the canvas layers are
    // applied last, when everything under UI exists.
    OverlaySceneTest()
    {
        AudioSystem::Init(true);
        VibrationRecorder::Global().Clear();
        scene->BeginLoad();
        SceneObject& ui = scene->CreateObject("UI");
        ui.AddComponent<Canvas>();
        core = CoreScene::Build(*scene);
        DayScene::Build(*scene, core, ui);
        tutorial = TutorialScene::Build(*scene, core, ui);
        overlay = OverlayScene::Build(*scene, core, ui);
        CanvasLayers::Apply(ui);
        scene->EndLoad();
    }
    // Leaves no audio system or recorded vibrations behind for the next test in the process.
    ~OverlaySceneTest() override
    {
        AudioSystem::Shutdown();
        VibrationRecorder::Global().Clear();
    }

    // A missing path is recorded as a failure and UI is returned in its place, so the caller has a
    // valid reference and the test runs on.
    SceneObject& At(const std::string& path)
    {
        SceneObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *scene->Find("UI");
    }
    // Goes through the UI event system rather than calling the button directly, so an element that
    // cannot be clicked fails the test with the reason given.
    bool Click(const std::string& path)
    {
        std::string why;
        bool ok = scene->Service<UIEventSystem>().ClickElement(At(path), &why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    // Parses the saved text, not the live settings, so a test can tell a changed value from a
    // saved one.
    nlohmann::json PlayerFile() const { return nlohmann::json::parse(SaveText(SaveFileType::PlayerData)); }

    CoreScene::Objects core;
    TutorialScene::Objects tutorial;
    OverlayScene::Objects overlay;
};

TEST_F(OverlaySceneTest, BuildsEveryListedObjectAndWiresTheContextButtonsInOrder)
{
    const char* paths[] = {"UI/Alert/Text",
                           "UI/ItemDescription/Icon",
                           "UI/ItemDescription/Name",
                           "UI/ItemDescription/Quantity",
                           "UI/Options/MusicVolume",
                           "UI/Options/EffectsVolume",
                           "UI/Options/Vibration",
                           "UI/Options/Close",
                           "UI/Tutorial/Message/Text",
                           "UI/Tutorial/Waypoint/Arrow",
                           "UI/DayEnd/DayStats/Profit/Value",
                           "UI/DayEnd/DayStats/Balance/Value",
                           "UI/DayEnd/DayStats/Chart/Plot/ZeroLine",
                           "UI/DayEnd/Continue",
                           "Managers/DayStatsManager",
                           "Managers/DayManager",
                           "Managers/TutorialManager",
                           "Managers/EffectsManager/Music1",
                           "Managers/EffectsManager/Music2",
                           "Managers/EffectsManager/Effects"};
    for (const char* p : paths) EXPECT_NE(scene->Find(p), nullptr) << p;
    const char* buttons[] = {"Use", "OpenBox", "CloseBox", "ClockwiseTurn", "AnticlockwiseTurn", "PlaceFurniture",
                             "VehicleAction"};
    // Fatal on a mismatch, because the loop below indexes seven buttons. Their order matters: each
    // index is compared with the path of the button expected at that place.
    ASSERT_EQ(core.uiManager->buttons.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(core.uiManager->buttons[i]->gameObject().Path(), std::string("UI/ContextButtons/") + buttons[i]);
    EXPECT_EQ(core.uiManager->vehicleActionText.Get(), At("UI/ContextButtons/VehicleAction/Label").GetComponent<Text>());
    EXPECT_FALSE(tutorial.tutorial->tutorialEvents.empty());
    EXPECT_FALSE(log.Contains("Tutorial steps:"));
}

TEST_F(OverlaySceneTest, NewGameStartsTheTutorialAndShowsAlertsButtonsAndSounds)
{
    StepSeconds(1.0);
    EXPECT_TRUE(TutorialManager::IsRunning());
    EXPECT_EQ(tutorial.tutorial->currentTutorialStep, 0);
    EXPECT_EQ(PlayerFile()["savedTutorialStep"], 0);
    EXPECT_TRUE(log.Has("Generating tutorial step"));

    FPS_Constaints::newAlert.Raise("Not Enough Cash");
    StepSeconds(0.6);
    EXPECT_EQ(At("UI/Alert/Text").GetComponent<Text>()->text, "Not Enough Cash");
    EXPECT_FLOAT_EQ(At("UI/Alert").transform.localPosition().y, OverlayScene::alertShownY);
    // The whole list is compared, so exactly one vibration of 250 ms may have been recorded since
    // the fixture cleared the recorder.
    EXPECT_EQ(VibrationRecorder::Global().durations(), std::vector<long long>{250});

    int used = 0;
    // The event shows the button and hands it the action; the counter proves that one click runs
    // the action once.
    FPS_Constaints::button.Raise(UIButtons::UseButton, true, [&] { ++used; });
    Step();
    Click("UI/ContextButtons/Use");
    EXPECT_EQ(used, 1);

    NullAudioBackend* null = AudioSystem::Null();
    ASSERT_NE(null, nullptr);
    // Drops the requests made while the scene started, so the count of one below belongs to the
    // cash sound alone.
    null->ClearRequests();
    FPS_Constaints::playSound.Raise(SoundEffects::CashSound);
    ASSERT_EQ(null->requests().size(), 1u);
    EXPECT_EQ(null->requests()[0].clip, "CashSound");
    EXPECT_EQ(null->requests()[0].source, "Managers/EffectsManager/Effects");
}

TEST_F(OverlaySceneTest, OptionsScreenChangesSettingsThatThePauseSaves)
{
    StepSeconds(1.0);
    // The screen is opened directly and given a step before its controls are clicked.
    At("UI/Options").SetActive(true);
    Step();
    Click("UI/Options/Vibration");
    EXPECT_FALSE(overlay.effects->isVibration);
    EXPECT_EQ(At("UI/Options/Vibration").GetComponent<Image>()->sprite, "ToggleOff");
    overlay.musicSlider->SetValue(0.4f);
    overlay.effectsSlider->SetValue(0.7f);
    // Moving the slider reaches the audio source at once, without waiting for a save.
    EXPECT_FLOAT_EQ(At("Managers/EffectsManager/Music2").GetComponent<AudioSource>()->volume(), 0.4f);
    EXPECT_EQ(PlayerFile()["isVibrating"], true);  // not saved yet

    // The pause is what writes the file: the vibration setting was still true in it just before
    // and is false just after.
    scene->Pause(true);
    const auto file = PlayerFile();
    EXPECT_EQ(file["isVibrating"], false);
    // Read back as float because JSON numbers are held as double, where 0.4f is not the same value
    // as 0.4.
    EXPECT_FLOAT_EQ(file["musicVolume"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(file["sfxVolume"].get<float>(), 0.7f);

    Click("UI/Options/Close");
    EXPECT_FALSE(At("UI/Options").activeSelf());
}
}
