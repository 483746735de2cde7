// Advertising in the whole scene, played as a person plays it.
#include <fstream>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "ads/AdsManager.h"
#include "core/UIManager.h"
#include "platform/ads/AdService.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/AdsScene.h"
#include "support/HubRecorder.h"

namespace
{
// Each test builds the full world from an edited copy of the ads file and drives it frame by
// frame. A test that needs a save writes it before StartWith, because the world reads it while it
// is being built.
class AdsScenario : public WorldFixture
{
protected:
    /// Builds the world with the shipped ads file changed by `edit`, on `network`; false with `error` when refused.
    bool Build(const std::string& network, std::function<void(nlohmann::json&)> edit, std::string& error)
    {
        std::ifstream in(AdsScene::DefaultFile());
        nlohmann::json doc = nlohmann::json::parse(in);
        // Without an edit the copy has the same settings as the shipped file. The changes go into
        // a file under dataDir, so the shipped one is never written to.
        if (edit) edit(doc);
        std::filesystem::create_directories(dataDir);
        const std::string adsFile = (dataDir / "ads.json").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before BuildWorld opens it.
        std::ofstream(adsFile) << doc.dump(2);
        scene = std::make_unique<Scene>();
        WorldOptions o;
        o.dataDir = dataDir.string();
        o.ads = network;
        o.adsFile = adsFile;
        return BuildWorld(*scene, o, error);
    }
    // A failed assertion here leaves only this helper, not the test that called it. The scripted
    // input is made after the build because it is bound to the new scene.
    void StartWith(const std::string& network, std::function<void(nlohmann::json&)> edit, double seconds = 0.6)
    {
        std::string error;
        ASSERT_TRUE(Build(network, std::move(edit), error)) << error;
        input = std::make_unique<ScriptedInput>(*scene);
        PastTheStartPanel();
        RunSeconds(seconds);
    }
    // Short waits keep the tests quick, and rates of exactly 1 and 0 take chance out of loading
    // and showing, so an ad is always there when its turn comes.
    static void Quick(nlohmann::json& d)
    {
        d["manager"]["interstitialStartupDuration"] = 3;
        d["manager"]["interstitialLoadDuration"] = 4;
        d["house"]["fillRate"] = 1;
        d["house"]["loadFailureRate"] = 0;
        d["house"]["showFailureRate"] = 0;
        d["house"]["closeDelaySeconds"] = 2;
    }
    // Throws instead of asserting, since a fatal assertion cannot be used in a function that
    // returns a value.
    AdsManager& Ads()
    {
        AdsManager* a = AdsManager::instance.Get();
        if (!a) throw std::runtime_error("no ads manager");
        return *a;
    }
    bool CountdownShown() { return Find("UI/AdCountdown").activeSelf(); }
    /// Runs frame by frame until `done` holds or `seconds` of frames have run.
    bool RunUntil(std::function<bool()> done, double seconds)
    {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. A limit of 4.5 s is 270 frames; a part of a frame is
        // dropped.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        {
            if (done()) return true;
            scene->Frame(1.0 / 60.0);
        }
        return done();
    }
    HubRecorder hub;
};

TEST_F(AdsScenario, WithTheTutorialDoneTheBannerTheCountdownAndTheInterstitialComeInTurnAndTheLoopGoesOn)
{
    // A finished tutorial in the save is what lets the ad loop start at load, without the exit
    // panel.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    StartWith("house", Quick);
    EXPECT_EQ(AdService::Of(*scene).network().Name(), "house");
    RunSeconds(1.5);
    ASSERT_TRUE(Ads().BannerShown()) << "the banner, once the game has started";
    EXPECT_TRUE(Find("Ads/Banner").activeInHierarchy());
    EXPECT_FALSE(CountdownShown());
    // The tutorial manager started the loop at its load: the countdown after its wait.
    ASSERT_TRUE(RunUntil([&] { return CountdownShown(); }, 3.0));
    // The first number shown is the whole interstitialLoadDuration of 4 set by Quick. The 4.5 s
    // limit on the next line covers that countdown with a little to spare.
    EXPECT_EQ(Find("UI/AdCountdown").GetComponent<Text>()->text, "Ad Loading In: 4s");
    ASSERT_TRUE(RunUntil([&] { return Ads().interstitialShows == 1; }, 4.5));
    RunSeconds(0.1);
    EXPECT_FALSE(CountdownShown());
    ASSERT_TRUE(Ads().FullScreenShowing());

    // The game stands still and the player's keys do nothing.
    const glm::vec3 feet = Find("Player").transform.position();
    // Game time is the measure of the standstill: frames go on running below, but the clock must
    // not move while the ad is up.
    const double t = scene->clock.time;
    // The key stays down through the whole ad and is let go only after it closes, so the still
    // position shows the input was held off and not merely missing.
    input->Key(KeyCode::W, true);
    RunSeconds(1.0);
    EXPECT_EQ(scene->clock.time, t);
    EXPECT_EQ(Find("Player").transform.position(), feet);
    // About 1.1 s of the 2 s close delay has gone by. The control has to appear within the next
    // 1.5 s although game time is stopped, so the delay cannot depend on the game clock.
    EXPECT_EQ(AdService::Of(*scene).network().CloseControl(), nullptr) << "not closable yet";

    // Closed through its control, the game runs again and the loop arms once more.
    ASSERT_TRUE(RunUntil([&] { return AdService::Of(*scene).network().CloseControl() != nullptr; }, 1.5));
    std::string why;
    // The click goes through the event system as a player's would, and the reason for a refusal
    // lands in the failure message.
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(*AdService::Of(*scene).network().CloseControl(), &why))
        << why;
    RunSeconds(0.5);
    input->Key(KeyCode::W, false);
    EXPECT_FALSE(Ads().FullScreenShowing());
    EXPECT_GT(scene->clock.time, t);
    EXPECT_EQ(scene->clock.timeScale, 1.0);
    EXPECT_FALSE(CountdownShown());
    ASSERT_TRUE(RunUntil([&] { return CountdownShown(); }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return Ads().interstitialShows == 2; }, 4.5)) << "and again";
}

TEST_F(AdsScenario, TheRectangleSwapsWithTheBannerAndNeitherCoversAControl)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    StartWith("house", Quick, 2.0);
    ASSERT_TRUE(Ads().BannerShown());
    // The pause screen's swap (its own case is in the front end's tests): the rectangle for the banner, and back.
    Ads().HideBanner();
    Ads().ShowRectBanner();
    EXPECT_TRUE(Ads().RectBannerShown());
    EXPECT_FALSE(Ads().BannerShown());
    Ads().HideRectBanner();
    Ads().ShowBanner();
    EXPECT_TRUE(Ads().BannerShown());
    EXPECT_FALSE(Ads().RectBannerShown());

    // No control of the HUD, the carrying or the driving controls lies under a banner.
    for (const char* shown : {"Ads/Banner", "Ads/Rectangle"})
    {
        // Names the ad being measured in the failures of this round, since both rounds check the
        // same controls.
        SCOPED_TRACE(shown);
        Ads().ShowRectBanner();
        const UIBox ad = UIRect::ScreenRectOf(Find(shown));
        // A box without area could miss the controls merely because it was never laid out, so both
        // the ad and each control must have a real size before the comparison counts.
        ASSERT_GT(ad.Size().x * ad.Size().y, 0.0f);
        for (const char* path :
             {"UI/PlayerControls/Stick", "UI/PlayerControls/LookPad", "UI/PlayerControls/Sprint", "UI/PickupControls/Drop",
              "UI/PickupControls/Throw", "UI/DriverControls/Left", "UI/DriverControls/Right", "UI/DriverControls/Brake", "UI/DriverControls/Reverse",
              "UI/DriverControls/Accelerate", "UI/ShopButton", "UI/TopBar", "UI/ContextButtons/Use",
              "UI/ContextButtons/OpenBox", "UI/ContextButtons/CloseBox", "UI/ContextButtons/VehicleAction",
              "UI/ContextButtons/ClockwiseTurn", "UI/ContextButtons/AnticlockwiseTurn",
              "UI/ContextButtons/PlaceFurniture", "UI/AdCountdown"})
        {
            const UIBox c = UIRect::ScreenRectOf(Find(path));
            ASSERT_GT(c.Size().x * c.Size().y, 0.0f) << path << " has a place on the screen";
            // Two boxes overlap only when they do so on both axes. The comparisons are strict, so
            // an ad ending at 100 and a control starting at 100 touch without overlapping.
            const bool overlap = ad.min.x < c.max.x && c.min.x < ad.max.x && ad.min.y < c.max.y && c.min.y < ad.max.y;
            EXPECT_FALSE(overlap) << path;
        }
        Ads().HideRectBanner();
    }
}

TEST_F(AdsScenario, TheBannerGivesWayToTheShopComputersMenuAndComesBackWhenItCloses)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    StartWith("house", Quick, 2.0);
    ASSERT_TRUE(Ads().BannerShown());
    UIManager& ui = *UIManager::instance.Get();
    ui.OpenStore(true);
    // A few frames run between the change of the menu and the check, so the banner need not follow
    // within the same call.
    RunSeconds(0.1);
    EXPECT_FALSE(Ads().BannerShown()) << "no strip over the catalogue's last row";
    ui.OpenStore(false);
    RunSeconds(0.1);
    EXPECT_TRUE(Ads().BannerShown());

    // A banner the game had hidden itself stays hidden after the menu.
    Ads().HideBanner();
    // The banner is down before the menu opens, so closing has to bring back the earlier state and
    // not simply show the banner.
    ui.OpenStore(true);
    RunSeconds(0.1);
    ui.OpenStore(false);
    RunSeconds(0.1);
    EXPECT_FALSE(Ads().BannerShown());
}

TEST_F(AdsScenario, TheTutorialsExitPanelStartsTheLoopWhenContinued)
{
    // No save is written, so the tutorial is unfinished and the loop has not begun; the next check
    // confirms that nothing is loaded.
    StartWith("house", Quick, 1.0);
    ASSERT_FALSE(Ads().interstitialLoaded);
    SceneObject& panel = Find("UI/Tutorial/ExitPanel");
    panel.SetActive(true);  // as the last step does
    RunSeconds(2.0);
    std::string why;
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(Find("UI/Tutorial/ExitPanel/Inner/Continue"), &why)) << why;
    RunSeconds(0.6);
    EXPECT_FALSE(panel.activeSelf());
    // The field takes the 4 s from Quick when the routine starts, which gives a sign of it well
    // before the countdown appears.
    EXPECT_FLOAT_EQ(Ads().currentInterstitialLoadDuration, 4.0f) << "the loop routine began";
    ASSERT_TRUE(RunUntil([&] { return CountdownShown(); }, 3.2));
    EXPECT_TRUE(Ads().interstitialLoaded);
}

TEST_F(AdsScenario, WithNoNetworkTheGamePlaysWithNoAdAndNoErrorThePlayerSees)
{
    // Parcel boxes in stock, so the box stack has nothing to say at start either.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    // The start-up wait of 3 s and the countdown of 4 s would both be over after 7 s, so 12 s is
    // long enough for a missing countdown to mean something.
    StartWith("none", Quick, 12.0);
    EXPECT_EQ(AdService::Of(*scene).network().Name(), "none");
    // The scene's own Find gives a null pointer for a path that does not exist, which is the
    // expected result here.
    EXPECT_EQ(scene->Find("Ads"), nullptr) << "nothing of an ad is drawn";
    EXPECT_EQ(Ads().interstitialShows, 0);
    EXPECT_FALSE(Ads().FullScreenShowing());
    EXPECT_EQ(scene->clock.timeScale, 1.0);
    EXPECT_FALSE(CountdownShown()) << "no countdown to an ad that can never come, long past the start-up wait";
    EXPECT_TRUE(hub.alerts.empty()) << "no alert tells the player of the failed loads";
    // The game goes on: the sign still opens the shop.
    LookAt("Shop/Sign");
    // The use key acts on what the player is facing, so the view has to be on the sign first.
    ASSERT_TRUE(PressUse());
    EXPECT_TRUE(Find("Shop/Sign/OpenSign").activeSelf());
}

TEST_F(AdsScenario, AnUnknownNetworkOrAFaultyFileRefusesTheStart)
{
    std::string error;
    // The file is left unedited, so the network's name is the only ground for refusal.
    EXPECT_FALSE(Build("elsewhere", nullptr, error));
    EXPECT_EQ(error, "--ads must be house or none, not 'elsewhere'");
    // Build makes its new scene before letting go of the old one. Dropping the refused world first
    // keeps the two from existing at the same time.
    scene.reset();
    EXPECT_FALSE(Build("", [](nlohmann::json& d) { d["manager"]["bannerPosition"] = "Sideways"; }, error));
    EXPECT_EQ(error, "ads.json: manager: field 'bannerPosition' must be Top, Bottom, TopLeft, TopRight, BottomLeft, "
                     "BottomRight, Center or Custom");
    scene.reset();
    // A rate of -1 is a number but lies below the range. The message names the file, the section
    // and the field, and comes back through error rather than as an exception.
    EXPECT_FALSE(Build("", [](nlohmann::json& d) { d["house"]["fillRate"] = -1; }, error));
    EXPECT_EQ(error, "ads.json: house: field 'fillRate' must be a number from 0 to 1");
}
}
