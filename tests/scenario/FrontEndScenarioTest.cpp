// The frame of the game in the whole authored world: the loading screen and
// the start panel, the pause panel, the options, the quit panel, and every
// screen worked with the keyboard or a controller alone.
#include <fstream>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "ads/AdsManager.h"
#include "core/EffectsManager.h"
#include "core/GameManager.h"
#include "frontend/GameOptions.h"
#include "frontend/PauseMenu.h"
#include "platform/device/Application.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Routine.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIRect.h"
#include "player/FPS_CameraMagic.h"
#include "pools/NpcController.h"
#include "scene/FrontEndTuning.h"
#include "support/VirtualPad.h"

namespace
{
/// Waits in game seconds, then marks itself done: a routine to watch.
class Waiter : public Component
{
public:
    // Stays false until the wait has run out, so a test can tell a routine that is held from one
    // that has finished.
    bool done = false;
    double seconds = 1.0;
    void OnStart() override { StartRoutine(Wait()); }
    Routine Wait()
    {
        // The wait counts game time, so it stands still while the time scale is 0; the pause test
        // depends on that.
        co_await WaitSeconds(seconds);
        done = true;
    }
};

// Shared helpers for the tests that work the screens by key. Menu() and Focused() look their
// objects up on each call instead of keeping pointers, so they go on working after a test has
// destroyed the scene and started another.
class FrontEnd : public WorldFixture
{
protected:
    // No ads unless a test wants them: those that do set "house" before they start the world.
    FrontEnd() { worldOptions.ads = "none"; }
    // The quit request is static and outlives the scene, so it is cleared here; otherwise the quit
    // test would leave it set for the next test in the process.
    ~FrontEnd() override { Application::ClearQuit(); }

    // Dereferences without a check, so it may be called only once a scene with a PauseMenu is
    // running.
    PauseMenu& Menu() { return *scene->FindObjectOfType<PauseMenu>(); }
    std::string Screen() { return Menu().Screen(); }
    SceneObject* Focused() { return UIFocus::Of(*scene).Focused(); }
    std::string FocusedPath()
    {
        SceneObject* f = Focused();
        // A word instead of null, so a failed comparison prints something readable.
        return f ? f->Path() : "none";
    }
    // Lets a few frames pass after the tap so the press is taken up and the screen can change.
    // Those frames run in the paused game too, where the game clock stands.
    void Tap(KeyCode k)
    {
        input->TapKey(k);
        RunSeconds(0.1);
    }
    // Reads the file from disk on each call, so it shows what has been saved and not what the game
    // holds in memory. A missing or broken file gives a discarded value instead of an exception.
    nlohmann::json PlayerFile()
    {
        std::ifstream in(dataDir / "Saves" / "PlayerData.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    /// The first active pedestrian, after waiting for a release.
    SceneObject* Pedestrian()
    {
        // Up to 1800 frames, which is 30 seconds at 60 frames a second. The search comes before
        // the step, so a pedestrian who is already out is returned without any time passing.
        for (int i = 0; i < 60 * 30; ++i)
        {
            for (NpcController* n : scene->FindObjectsOfType<NpcController>())
                if (n->gameObject().activeInHierarchy()) return &n->gameObject();
            scene->Frame(1.0 / 60.0);
        }
        // Nobody came within the 30 seconds; the caller has to check for null.
        return nullptr;
    }
};

TEST_F(FrontEnd, AFreshGameShowsLoadingThenTheStartPanelAndTheTutorialAndOrdersBeginOnlyOnceItHasGone)
{
    worldOptions.ads = "house";
    // The expected times are worked out from the tuning file, so new waiting times there need no
    // new numbers here as long as everything still happens within the six seconds watched below.
    FrontEndTuning t;
    std::string error;
    ASSERT_TRUE(FrontEndTuning::Load(FrontEndTuning::DefaultFile(), t, error)) << error;
    StartAtTheFrontEnd();
    SceneObject& tutorial = Find("Managers/TutorialManager");
    SceneObject& orders = Find("Managers/OrderManager");
    SceneObject& welcome = Find("UI/Tutorial/WelcomeScreen");
    SceneObject& startPanel = Find("UI/StartPanel");
    // -1 means not seen yet. The tests for < 0 in the loop keep the first sighting only, and an
    // event that never comes stays at -1 and fails its check afterwards.
    double loadingGone = -1, bannerAt = -1, tutorialAt = -1, ordersAt = -1, welcomeAt = -1, panelGone = -1;
    scene->Frame(1.0 / 60.0);
    EXPECT_EQ(Screen(), "loading");
    EXPECT_TRUE(startPanel.activeSelf()) << "the start panel waits under the loading screen";
    for (int i = 0; i < 60 * 6; ++i)
    {
        scene->Frame(1.0 / 60.0);
        const double now = scene->clock.time;
        // Fetched anew and checked for null in each frame, so the loop does not need the ads
        // manager to exist from the first one.
        AdsManager* ads = AdsManager::instance.Get();
        if (loadingGone < 0 && Screen() != "loading") loadingGone = now;
        if (bannerAt < 0 && ads && ads->BannerShown()) bannerAt = now;
        if (tutorialAt < 0 && tutorial.activeSelf()) tutorialAt = now;
        if (ordersAt < 0 && orders.activeSelf()) ordersAt = now;
        if (welcomeAt < 0 && welcome.activeSelf()) welcomeAt = now;
        if (panelGone < 0 && !startPanel.activeSelf()) panelGone = now;
    }
    // Times are sampled once a frame, so a change can be noticed up to a frame late; the small
    // extra absorbs rounding. Two of these are about 33 milliseconds.
    const double frame = 1.0 / 60.0 + 1e-6;
    // The loading screen: the fill is run again after its wait, and the screen goes when that fill ends.
    EXPECT_NEAR(loadingGone, t.startLoadingTime + t.progressAnimationMultiplier, 2 * frame);
    // The start panel: the banner after the first wait, the managers after the second.
    EXPECT_NEAR(bannerAt, t.waitDuration, 2 * frame);
    // The two waits follow one another: with a waitDuration of 1.5 the banner would be due at 1.5
    // seconds and the panel gone at 3.0.
    EXPECT_NEAR(panelGone, 2 * t.waitDuration, 2 * frame);
    EXPECT_GE(tutorialAt, 2 * t.waitDuration - frame) << "the tutorial cannot begin before the start panel has gone";
    EXPECT_GE(ordersAt, 2 * t.waitDuration - frame) << "nor the orders";
    // Compared with the moment the panel was seen to go, not with the tuning, so the handover
    // itself may be at most a frame apart.
    EXPECT_NEAR(tutorialAt, panelGone, frame);
    EXPECT_NEAR(ordersAt, panelGone, frame);
    // Asserted first, so a card that never came is reported as missing and not as one that came
    // too early.
    ASSERT_GT(welcomeAt, 0.0) << "the welcome card comes";
    EXPECT_GT(welcomeAt, panelGone) << "only after the start panel has gone";
    EXPECT_EQ(Screen(), "game");
}

// A pedestrian, a routine, a tween and both clocks are sampled once the pause holds and compared
// again three seconds later. The comparisons are exact on purpose: even a tiny creep is a failure.
TEST_F(FrontEnd, ThePauseStopsEverythingOnGameTimeAndResumesExactlyWhereItWas)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    SceneObject* walker = Pedestrian();
    ASSERT_NE(walker, nullptr) << "a pedestrian is released";
    SceneObject& probe = scene->CreateObject("Probe");
    Waiter& waiter = probe.AddComponent<Waiter>();
    float tweened = 0.0f;
    // Linear and one second long, like the Waiter's default wait, so both are about half done when
    // the pause comes.
    Tweens::Float(probe, 0.0f, 1.0f, 1.0f, [&](float v) { tweened = v; }).SetEase(Ease::Linear);
    RunSeconds(0.5);
    ASSERT_FALSE(waiter.done);

    Tap(KeyCode::Escape);
    ASSERT_EQ(Screen(), "pause");
    EXPECT_EQ(scene->clock.timeScale, 0.0);
    // Sampled after the tap has run its frames, so the little game time that passes before the
    // pause takes hold is already included.
    const double time = scene->clock.time, fixed = scene->clock.fixedTime;
    const glm::vec3 at = walker->transform.position();
    const float value = tweened;
    RunSeconds(3.0);
    EXPECT_EQ(scene->clock.time, time) << "the game's clock stands";
    EXPECT_EQ(scene->clock.fixedTime, fixed) << "no physics step runs";
    EXPECT_EQ(walker->transform.position(), at) << "the pedestrian stands";
    EXPECT_EQ(tweened, value) << "the tween stands";
    EXPECT_FALSE(waiter.done) << "the routine still waits";

    // A second press of the pause button changes nothing; the resume button closes it.
    EXPECT_FALSE(Menu().OpenPause());
    // The click goes through the UI event system, which shows that the interface still answers
    // while the time scale is 0.
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(Find("UI/PausePanel/Card/Resume")));
    RunSeconds(1.0 / 60.0);
    EXPECT_EQ(Screen(), "game");
    EXPECT_EQ(scene->clock.timeScale, 1.0) << "exactly 1 again";
    // What was left runs on: half a second of the routine and of the tween.
    RunSeconds(0.45);
    // About 0.5 seconds ran before the pause, then one frame and 0.45 seconds after it: roughly
    // 0.97, just short of the full second. The next 0.1 takes both past their end. Had the paused
    // seconds counted, they would be finished here already.
    EXPECT_FALSE(waiter.done);
    EXPECT_LT(tweened, 1.0f);
    RunSeconds(0.1);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(tweened, 1.0f);
    EXPECT_NE(walker->transform.position(), at) << "the pedestrian walks on";
}

// Two things hold the time at once, the pause and the ad above it. The end of the ad must not
// start the game while the pause panel is still open.
TEST_F(FrontEnd, AnInterstitialOverThePauseLeavesItStoppedAndClosingThePauseAlwaysRunsTimeAgain)
{
    worldOptions.ads = "house";
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start(3.0);  // the house network has loaded its interstitial
    AdsManager& ads = *AdsManager::instance.Get();
    ASSERT_TRUE(ads.HoldsInterstitial());
    ASSERT_TRUE(Menu().OpenPause());
    EXPECT_FALSE(Menu().OpenPause()) << "opening it again does nothing";
    RunSeconds(0.2);
    ASSERT_TRUE(ads.FullScreenShowing()) << "the pause asks for an interstitial";
    // A refused close returns false and leaves the pause as it was, so the time scale is still 0
    // on the next line.
    EXPECT_FALSE(Menu().ClosePause()) << "the ad owns the screen";
    EXPECT_EQ(scene->clock.timeScale, 0.0);
    // The ad's close control, pressed as a player would once it shows.
    for (int i = 0; i < 60 * 10 && ads.FullScreenShowing(); ++i)
    {
        // The control is looked up in each frame because it appears only some time into the ad,
        // and scene->Find may return null until then. The loop counts frames, at most 600, since
        // the game clock stands and could not end it.
        if (SceneObject* close = scene->Find("Ads/Interstitial/Close"); close && close->activeInHierarchy())
            scene->Service<UIEventSystem>().ClickElement(*close);
        scene->Frame(1.0 / 60.0);
    }
    ASSERT_FALSE(ads.FullScreenShowing());
    EXPECT_EQ(scene->clock.timeScale, 0.0) << "the ad gives the time back to the pause, which still holds it";
    // The rectangular banner goes with the open pause panel; closing the panel swaps it for the
    // ordinary banner.
    EXPECT_TRUE(ads.RectBannerShown());
    ASSERT_TRUE(Menu().ClosePause());
    EXPECT_EQ(scene->clock.timeScale, 1.0);
    EXPECT_FALSE(ads.RectBannerShown());
    EXPECT_TRUE(ads.BannerShown()) << "the banner is back";
}

TEST_F(FrontEnd, TheOptionsChangeTheFieldOfViewAndTheUseKeyWithTheKeyboardAloneAndSurviveARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    GameOptions& options = *GameOptions::instance.Get();
    // Taken from the running options, not assumed. It must lie at least two slider steps below the
    // maximum for the sum checked later to be reachable.
    const int fov = options.fieldOfView;
    Tap(KeyCode::Escape);
    ASSERT_EQ(FocusedPath(), "UI/PausePanel/Card/Resume") << "the pause opens on its first button";
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(FocusedPath(), "UI/PausePanel/Card/Options");
    Tap(KeyCode::Return);
    ASSERT_EQ(Screen(), "options");
    EXPECT_EQ(FocusedPath(), "UI/Options/MusicVolume");
    // One press moves one row, so this list is the order of the rows on the screen; a row put
    // between them has to be added here.
    for (const char* next : {"UI/Options/EffectsVolume", "UI/Options/Vibration", "UI/Options/FieldOfView"})
    {
        Tap(KeyCode::DownArrow);
        EXPECT_EQ(FocusedPath(), next);
    }
    // On a slider the sideways arrows change the value and leave the focus where it is.
    Tap(KeyCode::RightArrow);
    Tap(KeyCode::RightArrow);
    // Each step is a tenth of the slider's range.
    const int step = (GameOptions::kMaxFov - GameOptions::kMinFov) / 10;
    // With a range of 40 degrees, for example, a step would be 4, and two presses would take 60 to
    // 68.
    EXPECT_EQ(options.fieldOfView, fov + 2 * step);
    EXPECT_EQ(scene->FindObjectOfType<FPS_CameraMagic>()->basePov, static_cast<float>(fov + 2 * step)) << "applied at once";

    // The use key: its button in the controls list, then the new key.
    ASSERT_TRUE(UIFocus::Of(*scene).Focus(Find("UI/Options/Controls/Use/Key")));
    // Return on the key button makes it wait for a key, and the very next key pressed becomes the
    // binding.
    Tap(KeyCode::Return);
    Tap(KeyCode::G);
    EXPECT_EQ(options.KeyOf("Use"), KeyCode::G);
    // The binding is stored at once, as the number of the key code under "Keys." and the action's
    // name; it does not wait for the options to close.
    EXPECT_EQ(StoredSettings::GetInt("Keys.Use"), static_cast<int>(KeyCode::G));
    EXPECT_EQ(Find("UI/ContextButtons/Use/Keys").GetComponent<Text>()->text, "G / LMB") << "the use button's hint follows";
    Tap(KeyCode::Escape);
    EXPECT_EQ(Screen(), "pause") << "back to the pause panel";
    Tap(KeyCode::Escape);
    EXPECT_EQ(Screen(), "game");

    // The new key uses, the old one does not.
    TouchControls& controls = TouchControls::Of(*scene);
    // GetButton is read while the key is still down. The old key is tried alone and let go before
    // the new one, so neither result can come from the other.
    input->Key(KeyCode::E, true);
    RunSeconds(0.05);
    EXPECT_FALSE(controls.GetButton("Use"));
    input->Key(KeyCode::E, false);
    input->Key(KeyCode::G, true);
    RunSeconds(0.05);
    EXPECT_TRUE(controls.GetButton("Use"));
    input->Key(KeyCode::G, false);

    // A restart in the same folder finds both.
    scene.reset();
    // The stored settings are static and outlive the scene, so they are read again between the two
    // worlds; values left in memory could otherwise hide one that was never written.
    StoredSettings::Reload();
    Start();
    // The references taken earlier belong to the destroyed scene, so from here on everything is
    // fetched anew.
    ASSERT_NE(GameOptions::instance.Get(), nullptr);
    EXPECT_EQ(GameOptions::instance->fieldOfView, fov + 2 * step);
    EXPECT_EQ(scene->FindObjectOfType<FPS_CameraMagic>()->basePov, static_cast<float>(fov + 2 * step));
    EXPECT_EQ(GameOptions::instance->KeyOf("Use"), KeyCode::G);
    input->Key(KeyCode::G, true);
    RunSeconds(0.05);
    EXPECT_TRUE(TouchControls::Of(*scene).GetButton("Use"));
}

TEST_F(FrontEnd, TheDrivingAndVanKeysRebindInTheirOwnSectionsWithTheirHintsAndSurviveARestart)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    GameOptions& options = *GameOptions::instance.Get();
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(Screen(), "options");

    // The controls list shows one section at a time; its button at the head moves on.
    SceneObject& section = Find("UI/Options/Controls/Heading/Section");
    EXPECT_EQ(Find("UI/Options/Controls/Heading/Section/Label").GetComponent<Text>()->text, "Walking");
    EXPECT_TRUE(Find("UI/Options/Controls/Use").activeInHierarchy());
    EXPECT_FALSE(Find("UI/Options/Controls/Brake").activeInHierarchy());
    // Focus is set directly, not stepped to with the arrows, so this test does not depend on the
    // order of the rows.
    ASSERT_TRUE(UIFocus::Of(*scene).Focus(section));
    Tap(KeyCode::Return);
    EXPECT_EQ(Find("UI/Options/Controls/Heading/Section/Label").GetComponent<Text>()->text, "Driving");
    EXPECT_FALSE(Find("UI/Options/Controls/Use").activeInHierarchy()) << "the walking rows make way";
    ASSERT_TRUE(Find("UI/Options/Controls/Brake").activeInHierarchy());

    // Possible only now: a row can be worked only while its own section is the one shown.
    ASSERT_TRUE(UIFocus::Of(*scene).Focus(Find("UI/Options/Controls/Brake/Key")));
    Tap(KeyCode::Return);
    Tap(KeyCode::K);
    EXPECT_EQ(options.KeyOf("Brake"), KeyCode::K);
    EXPECT_EQ(StoredSettings::GetInt("Keys.Brake"), static_cast<int>(KeyCode::K));
    EXPECT_EQ(Find("UI/DriverControls/Brake/Keys").GetComponent<Text>()->text, "K") << "the brake button's hint follows";

    // The rebinding left the focus on the brake row, so it has to return to the heading before
    // Return can turn to the next section.
    ASSERT_TRUE(UIFocus::Of(*scene).Focus(section));
    Tap(KeyCode::Return);
    EXPECT_EQ(Find("UI/Options/Controls/Heading/Section/Label").GetComponent<Text>()->text, "Van");
    ASSERT_TRUE(UIFocus::Of(*scene).Focus(Find("UI/Options/Controls/Siren/Key")));
    Tap(KeyCode::Return);
    Tap(KeyCode::L);
    EXPECT_EQ(options.KeyOf("Siren"), KeyCode::L);
    EXPECT_EQ(Find("UI/DriverControls/VehicleButtons/Siren/Keys").GetComponent<Text>()->text, "L");
    EXPECT_EQ(Find("UI/Options/Controls/Siren/Pad/Label").GetComponent<Text>()->text, "DPadDown")
        << "the van's controller buttons are in the list too";
    // This fixture has no controller to press, so the pad button is set on the options object; the
    // restart below checks that it is stored as well.
    options.SetPadButton("Siren", ControllerButton::RightStick);
    // The first Escape leads from the options to the pause panel, the second from there to the
    // game.
    Tap(KeyCode::Escape);
    Tap(KeyCode::Escape);
    ASSERT_EQ(Screen(), "game");

    // The new keys press the van's buttons, the old ones no longer do.
    TouchControls& controls = TouchControls::Of(*scene);
    // P is tried as the siren's former key and must do nothing; L and K are the new bindings and
    // must press their buttons.
    for (auto [key, name, pressed] : {std::tuple{KeyCode::P, "Siren", false}, std::tuple{KeyCode::L, "Siren", true},
                                      std::tuple{KeyCode::K, "Brake", true}})
    {
        input->Key(key, true);
        RunSeconds(0.05);
        EXPECT_EQ(controls.GetButton(name), pressed) << name << " on " << EnumName(key);
        input->Key(key, false);
        // Frames after the release, so the next key starts with no button held.
        RunSeconds(0.05);
    }

    // A restart in the same folder finds all three.
    scene.reset();
    StoredSettings::Reload();
    Start();
    ASSERT_NE(GameOptions::instance.Get(), nullptr);
    EXPECT_EQ(GameOptions::instance->KeyOf("Brake"), KeyCode::K);
    EXPECT_EQ(GameOptions::instance->KeyOf("Siren"), KeyCode::L);
    EXPECT_EQ(GameOptions::instance->PadButtonOf("Siren"), ControllerButton::RightStick);
    EXPECT_EQ(Find("UI/DriverControls/VehicleButtons/Siren/Keys").GetComponent<Text>()->text, "L");
}

TEST_F(FrontEnd, TheQuitPanelAsksAndQuittingPausesTheApplicationFirstSoEverythingIsSaved)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10})");
    Start();
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(Screen(), "options");
    // The music slider, which the effects manager saves only when the application pauses.
    ASSERT_EQ(FocusedPath(), "UI/Options/MusicVolume");
    // Seven steps of a tenth, from a full 1.0 down to 0.3.
    for (int i = 0; i < 7; ++i) Tap(KeyCode::LeftArrow);
    const float music = Find("UI/Options/MusicVolume").GetComponent<Slider>()->value;
    EXPECT_NEAR(music, 0.3f, 1e-5f);
    // A file without the entry counts as 1.0, the full volume, so the difference is 0.7 whether
    // the old value is written there or not.
    EXPECT_GT(std::abs(PlayerFile().value("musicVolume", 1.0f) - music), 0.1f) << "not saved yet";
    Tap(KeyCode::Escape);
    ASSERT_EQ(Screen(), "pause");
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(FocusedPath(), "UI/PausePanel/Card/Quit");
    Tap(KeyCode::Return);
    ASSERT_EQ(Screen(), "quit");
    EXPECT_EQ(FocusedPath(), "UI/QuitPanel/Inner/Stay") << "the safe answer first";
    // Time for the pop-in to finish; the scale must then be exactly 1, not merely close to it.
    RunSeconds(0.4);
    EXPECT_EQ(Find("UI/QuitPanel/Inner").transform.localScale(), glm::vec3(1.0f)) << "popped in";

    // Staying shrinks the panel away; nothing has quit.
    Tap(KeyCode::Return);
    RunSeconds(0.4);
    // Staying leads straight back to the game, not to the pause panel the question was asked from.
    EXPECT_EQ(Screen(), "game");
    EXPECT_FALSE(Application::quitRequested());
    // This is the pause of the application, which triggers the saving, and not the stopped time
    // scale of the pause panel.
    EXPECT_FALSE(scene->isPaused());

    // Asked again, quitting pauses the application (the saves) and then quits.
    ASSERT_TRUE(Menu().OpenPause());
    Menu().OpenQuit();
    RunSeconds(0.4);
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(Find("UI/QuitPanel/Inner/Quit")));
    // No frame runs between the click and these checks, so pausing, saving and the quit request
    // must all be complete when the click returns.
    EXPECT_TRUE(scene->isPaused()) << "the application pause came first";
    EXPECT_TRUE(Application::quitRequested());
    // The fallback is now -1, so a missing entry fails here, whereas the earlier check let it pass
    // as the full volume.
    EXPECT_NEAR(PlayerFile().value("musicVolume", -1.0f), music, 1e-5f) << "the setting is in the player file";
}

// Tests played with a virtual controller. They step time with Frames() instead of RunSeconds(),
// because the pad has to be pumped before each frame.
class FrontEndPad : public FrontEnd
{
protected:
    void Frames(double seconds)
    {
        // The added half rounds to the nearest whole frame, so 0.05 seconds is 3 frames even if
        // the product comes out slightly below 3.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
        {
            pad->Pump();
            scene->Frame(1.0 / 60.0);
        }
    }
    // Held for 3 frames and then released for 6, so that a second press of the same button counts
    // as a new one.
    void Press(SDL_GameControllerButton b)
    {
        pad->Button(b, true);
        Frames(0.05);
        pad->Button(b, false);
        Frames(0.1);
    }
    /// Moves the focus with the D-pad, as a player looking at the screen
    /// would, until it is on `target`; false when it cannot get there.
    bool FocusOn(const std::string& target)
    {
        // At most 40 moves, which ends the search when the focus only wanders between elements
        // that are not the target.
        for (int i = 0; i < 40; ++i)
        {
            SceneObject* f = Focused();
            if (!f) return false;
            if (f->Path() == target) return true;
            SceneObject* t = scene->Find(target);
            if (!t) return false;
            const UIBox a = UIRect::ScreenRectOf(*f), b = UIRect::ScreenRectOf(*t);
            // From the centre of the focused element to the centre of the target; a positive y is
            // upwards here.
            const glm::vec2 d = (b.min + b.max) * 0.5f - (a.min + a.max) * 0.5f;
            // The longer of the two distances is tried first. With d = (30, -200) the first press
            // is down and the second, if needed, right.
            const bool across = std::abs(d.x) > std::abs(d.y);
            SDL_GameControllerButton first = across ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                                                    : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            SDL_GameControllerButton second = !across ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                                                      : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            Press(first);
            // The other direction is tried only if the first press moved nothing and the target is
            // more than one unit off on that axis.
            if (Focused() == f && std::abs(across ? d.y : d.x) > 1.0f) Press(second);
            // Neither press moved the focus, so another round would only repeat them.
            if (Focused() == f) return false;
        }
        return false;
    }
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(FrontEndPad, WithAControllerAloneAPlayerGetsIntoTheGameBuysACartonAndClosesTheShopComputer)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":10,"playerMoney":1000})");
    StartAtTheFrontEnd();
    pad = std::make_unique<VirtualPad>(*scene);
    // Where the virtual controller cannot be set up, the test is skipped and does not fail. It can
    // be asked only after the start, since the pad needs the running scene.
    if (!pad->problem().empty()) GTEST_SKIP() << pad->problem();
    // Has to outlast the loading screen and both waits of the start panel, so longer times in the
    // tuning need a longer run here.
    Frames(4.0);
    ASSERT_EQ(Screen(), "game") << "past the loading screen and the start panel";
    GameManager& game = *GameManager::instance.Get();
    const float cash = game.playerCash;

    // Y opens the shop computer as its on-screen button does.
    Press(SDL_CONTROLLER_BUTTON_Y);
    SceneObject& store = Find("UI/StorePanel");
    ASSERT_TRUE(store.activeInHierarchy());
    ASSERT_NE(Focused(), nullptr) << "the menu opens with a focus";
    ASSERT_TRUE(FocusOn("UI/StorePanel/Tabs/Stock")) << FocusedPath();
    Press(SDL_CONTROLLER_BUTTON_A);
    // The first tile of the catalogue puts a carton in the cart.
    Transform* tiles = Find("UI/StorePanel/Stock/Catalogue/Tiles").transform.GetChild(0) ? &Find("UI/StorePanel/Stock/Catalogue/Tiles").transform : nullptr;
    ASSERT_NE(tiles, nullptr);
    // FocusOn works with paths, so the tile is turned into one; the test takes whatever stands
    // first and names no product.
    const std::string tile = tiles->GetChild(0)->gameObject().Path();
    ASSERT_TRUE(FocusOn(tile)) << FocusedPath();
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FocusOn("UI/StorePanel/Stock/Cart/Buy")) << FocusedPath();
    Press(SDL_CONTROLLER_BUTTON_A);
    // Only a fall in the cash is checked, so prices can change without touching this test.
    EXPECT_LT(game.playerCash, cash) << "the cart was paid";
    // B closes the menu; the game has its controller back.
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(store.activeInHierarchy());
    // No menu holds the focus any more, which is what gives the stick and the buttons back to the
    // game.
    EXPECT_EQ(UIFocus::Of(*scene).Top(), nullptr);
    // SDL counts a stick pushed forward as negative, while the game's axis has forward as
    // positive, hence the check for more than 0.5.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Frames(0.1);
    EXPECT_GT(TouchControls::Of(*scene).GetAxis("Joystick Move Y"), 0.5f) << "the stick walks again";
    // Back to the centre, so the stick is not still pushed when the pause is tried.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    // Start opens the pause panel and closes it again.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Screen(), "pause");
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Screen(), "game");
    EXPECT_EQ(scene->clock.timeScale, 1.0);
}
}
