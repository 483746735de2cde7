/*
 * Drives the ads manager in a test scene against a house ad network with short, known delays, and
 * checks loading, banners, the countdown loop, full-screen shows and failures. Make builds the
 * scene, and Ready then runs it until the ads are held, so a test that shows a full-screen ad
 * calls them in that order. Close presses the ad's close control through the UI event system.
 * Results are read from the log, the scene and the manager's public state, and since time is
 * stepped, the sums of the delays decide where each check falls.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/NullAdNetwork.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
// With 0.1 s of init and 0.5 s of load, an ad is held after about 0.6 s, which is why the tests
// step 0.7 s before they expect one.
HouseAdSettings Quick()
{
    HouseAdSettings s;
    s.initSeconds = 0.1;
    s.loadSeconds = 0.5;
    s.closeDelaySeconds = 1.0;
    s.rewardSeconds = 1.0;
    s.paidMicros = 1200;
    s.currencyCode = "USD";
    s.rewardType = "Coins";
    s.rewardAmount = 25;
    s.creatives = {{"banner", "B", "b"}, {"rectangle", "R", "r"}, {"interstitial", "I", "i"}, {"rewarded", "W", "w"}};
    return s;
}

/// An ads manager on the house network, with its countdown label, as the scene builds it.
class AdsManagerTest : public SceneFixture
{
protected:
    // With `none` set the manager gets the network that refuses its requests, and `network` stays
    // null, so Close must not be called. `configure` is for settings the manager has to find when
    // it wakes.
    void Make(HouseAdSettings s = Quick(), bool none = false, std::function<void(AdsManager&)> configure = nullptr)
    {
        if (none)
            AdService::Of(*scene).Use(std::make_unique<NullAdNetwork>());
        else
        {
            auto n = std::make_unique<HouseAdNetwork>(*scene, std::move(s));
            // The raw pointer is taken before ownership moves to the ad service, and is good only
            // while the service keeps that network.
            network = n.get();
            AdService::Of(*scene).Use(std::move(n));
        }
        SceneObject& ui = scene->CreateObject("UI");
        ui.AddComponent<Canvas>();
        SceneObject& labelObj = scene->CreateObject("AdCountdown", &ui);
        labelObj.AddComponent<UIRect>().Pin({0.5f, 1.0f}, {400, 50});
        label = &labelObj.AddComponent<Text>();
        labelObj.SetActive(false);
        SceneObject& obj = scene->CreateObject("AdsManager");
        // The object stays inactive while the manager is added and set up, so that the durations,
        // the label and the hook's changes are in place before it wakes.
        obj.SetActive(false);
        ads = &obj.AddComponent<AdsManager>();
        // The loop's rhythm in these tests: a start-up wait of 2 s, then 5 s of countdown, so 7 s
        // from a start to its show.
        ads->interstitialLoadDuration = 5.0f;
        ads->interstitialStartupDuration = 2.0f;
        ads->interstitialText = label;
        if (configure) configure(*ads);
        obj.SetActive(true);
    }
    /// Runs until the manager holds both ads (init and load latencies).
    void Ready()
    {
        StepSeconds(0.7);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(ads->HoldsInterstitial());
    }
    void Close()
    {
        // The tests step past closeDelaySeconds before they call this, and a control that is still
        // missing fails here instead of being dereferenced.
        SceneObject* close = network->CloseControl();
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(*close));
        Step();
    }
    bool LabelShown() const { return label->gameObject().activeSelf(); }

    HouseAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
    Text* label = nullptr;
};

TEST_F(AdsManagerTest, TheFirstManagerIsTheInstanceAndLoadsBothAdsOnceTheNetworkIsReady)
{
    Make();
    EXPECT_EQ(AdsManager::instance.Get(), ads);
    EXPECT_EQ(ads->interstitialID, HouseAdNetwork::kSampleFullScreenId);
    EXPECT_EQ(ads->rewardedVideoID, HouseAdNetwork::kSampleFullScreenId);
    EXPECT_EQ(ads->bannerID, HouseAdNetwork::kSampleBannerId);
    EXPECT_EQ(ads->rectBannerID, HouseAdNetwork::kSampleBannerId);
    // No frame has been stepped since Make, so the 0.1 s init cannot be over.
    EXPECT_FALSE(log.Contains("Loading the interstitial ad.")) << "not before the network is ready";
    Ready();
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 1);
    EXPECT_EQ(log.Count("Loading the rewarded ad."), 1);
    // The ids count up, so these two lines also fix the order: the interstitial first, the
    // rewarded ad second. A banner loaded after them gets house-3.
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : {ResponseId: house-1"));
    EXPECT_TRUE(log.Contains("Rewarded ad loaded with response : {ResponseId: house-2"));
    EXPECT_TRUE(ads->HoldsRewarded());

    SceneObject& second = scene->CreateObject("AnotherAds");
    second.AddComponent<AdsManager>();
    Step();
    EXPECT_EQ(AdsManager::instance.Get(), ads) << "an existing live manager stays registered";
    EXPECT_NE(second.GetComponent<AdsManager>(), nullptr) << "and nothing is destroyed";
}

TEST_F(AdsManagerTest, TheEmptyDeploySetIsRefusedWithLoadErrors)
{
    // isTest has to change through the hook: the ids are already chosen by the time Make returns,
    // as the first test shows.
    Make(Quick(), false, [](AdsManager& a) { a.isTest = false; });
    StepSeconds(0.7);
    EXPECT_EQ(ads->interstitialID, "");
    EXPECT_FALSE(ads->HoldsInterstitial());
    EXPECT_FALSE(ads->HoldsRewarded());
    EXPECT_TRUE(log.Contains(
        "interstitial ad failed to load an ad with error : Code: 1, Domain: house, Message: Invalid request: the ad unit id is empty."));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : Code: 1"));
}

TEST_F(AdsManagerTest, AShowOnAFreshManagerCreatesTheViewAndSendsNoRequest)
{
    using Op = std::function<void(AdsManager&)>;
    // One row for each kind of banner, so that both go through the same steps. The lines for
    // creating, loading and destroying are worded alike for both, which is why only the hide line
    // has a column.
    struct Case
    {
        const char* name;
        Op show, load, hide, destroy;
        std::function<bool(const AdsManager&)> shown;
        const char* hideLine;
        const char* object;
    };
    const Case cases[] = {
        {"banner", [](AdsManager& a) { a.ShowBanner(); }, [](AdsManager& a) { a.LoadBanner(); },
         [](AdsManager& a) { a.HideBanner(); }, [](AdsManager& a) { a.DestroyAd(); },
         [](const AdsManager& a) { return a.BannerShown(); }, "Hiding banner view.", "Ads/Banner"},
        {"rectangle", [](AdsManager& a) { a.ShowRectBanner(); }, [](AdsManager& a) { a.LoadRectBanner(); },
         [](AdsManager& a) { a.HideRectBanner(); }, [](AdsManager& a) { a.DestroyRectAd(); },
         [](const AdsManager& a) { return a.RectBannerShown(); }, "Hiding Rect banner view.", "Ads/Rectangle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a new scene and an empty log, or the counts of the first row would spoil
        // the second. The fixture's pointers into the old scene are stale from here until Make
        // sets them again.
        scene.reset();
        scene = std::make_unique<Scene>();
        log.Clear();
        Make();
        Ready();
        // Taken after Ready, because the interstitial and rewarded requests are counted as well.
        const int before = network->RequestCount();
        // Hide and destroy with no view do nothing.
        c.hide(*ads);
        c.destroy(*ads);
        EXPECT_FALSE(log.Contains(c.hideLine));
        EXPECT_FALSE(log.Contains("Destroying banner view."));

        c.show(*ads);
        EXPECT_TRUE(c.shown(*ads));
        EXPECT_EQ(log.Count("Creating banner view"), 1);
        EXPECT_FALSE(log.Contains("Loading banner ad."));
        // Twice the 0.5 s load time, so a request that followed the show with a delay would be
        // counted too.
        StepSeconds(1.0);
        EXPECT_EQ(network->RequestCount(), before) << "no ad request from a show on a fresh manager";
        ASSERT_NE(scene->Find(c.object), nullptr);
        EXPECT_TRUE(scene->Find(c.object)->activeSelf()) << "drawn with the house strip";

        c.show(*ads);
        EXPECT_EQ(log.Count("Creating banner view"), 1) << "a second show keeps the view";
        c.load(*ads);
        EXPECT_TRUE(log.Contains("Loading banner ad."));
        EXPECT_EQ(network->RequestCount(), before + 1) << "a request only from a load while the view exists";

        c.hide(*ads);
        EXPECT_TRUE(log.Contains(c.hideLine));
        EXPECT_FALSE(c.shown(*ads));
        c.destroy(*ads);
        EXPECT_TRUE(log.Contains("Destroying banner view."));
        // The lookup comes a step later, to give the destruction a frame to take effect.
        Step();
        EXPECT_EQ(scene->Find(c.object), nullptr);
    }
}

TEST_F(AdsManagerTest, TheLoopWaitsThenShowsASensibleLabelCountsDownAndShowsTheInterstitialAtZero)
{
    Make();
    Ready();
    ads->StartLoopInterstitialAd();
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f);
    // This stops 0.1 s short of the 2 s start-up wait; the 0.2 s further down end 0.1 s past it.
    StepSeconds(1.9);
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(ads->interstitialLoaded);
    StepSeconds(0.2);
    ASSERT_TRUE(LabelShown());
    EXPECT_TRUE(ads->interstitialLoaded);
    // rfind with position 0 can match only at the very start, so this is a starts-with check; a
    // miss gives npos, not 0.
    EXPECT_EQ(label->text.rfind("Ad Loading In: ", 0), 0u) << "the label never shows stale or empty text";
    // 2.4 s counted: 2.6 s left shows as 3.
    StepSeconds(2.3);
    EXPECT_NEAR(ads->currentInterstitialLoadDuration, 2.6f, 0.02f);
    EXPECT_EQ(label->text, "Ad Loading In: 3s");
    EXPECT_EQ(ads->interstitialShows, 0);
    // With 2.6 s left, 2.7 s take the countdown past zero once, and the checks below see the state
    // after the show.
    StepSeconds(2.7);
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_TRUE(log.Contains("Showing interstitial ad."));
    EXPECT_FALSE(ads->interstitialLoaded);
    EXPECT_FALSE(LabelShown());
    // The time left is back at its full value while the ad is still up, not first when it closes.
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f);
    EXPECT_EQ(network->OnScreen(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, WhileAFullScreenAdIsOnScreenTimeStandsStillAndInputGoesOnlyToTheAd)
{
    Make();
    Ready();
    // A scale other than 1 tells apart giving back the old value and simply setting 1.
    scene->clock.timeScale = 0.5;
    TouchControls& controls = TouchControls::Of(*scene);
    controls.SetButton("Use", true);
    controls.SetAxis("Joystick Move Y", 1.0f);
    Step();
    // The button must read as held before the ad, or its release below would prove nothing.
    ASSERT_TRUE(controls.GetButton("Use"));
    ads->ShowInterstitialAd();
    Step(2);
    EXPECT_TRUE(ads->FullScreenShowing());
    EXPECT_EQ(scene->clock.timeScale, 0.0);
    EXPECT_FALSE(controls.GetButton("Use"));
    EXPECT_EQ(controls.GetAxis("Joystick Move Y"), 0.0f);
    const double frozenAt = scene->clock.time;
    // The clock stands still, yet Close finds its control afterwards: the 1 s close delay does not
    // run on the scene's stopped time.
    StepSeconds(1.1);
    EXPECT_EQ(scene->clock.time, frozenAt);
    Close();
    EXPECT_FALSE(ads->FullScreenShowing());
    EXPECT_EQ(scene->clock.timeScale, 0.5) << "the time scale the ad found comes back";
    Step();
    EXPECT_TRUE(controls.GetButton("Use")) << "what is still held reads again";
    EXPECT_TRUE(log.Contains("Interstitial Ad full screen content closed."));
}

TEST_F(AdsManagerTest, WithTheLoopOffTheLabelShowsAfterTheWaitAndStaysWithoutCounting)
{
    Make(Quick(), false, [](AdsManager& a) { a.enableInterstitialLoop = false; });
    Ready();
    ads->StartLoopInterstitialAd();
    StepSeconds(2.1);
    ASSERT_TRUE(LabelShown());
    EXPECT_EQ(label->text, "Ad Loading In: 5s");
    // Twice the 5 s countdown, so a loop that counted would have shown an ad by now.
    StepSeconds(10.0);
    EXPECT_TRUE(LabelShown());
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f);
    EXPECT_EQ(ads->interstitialShows, 0);
}

TEST_F(AdsManagerTest, TheCountdownPausesWhileTheNextInterstitialIsLoading)
{
    HouseAdSettings s = Quick();
    // Init ends at 0.1 s and the load at about 4.1 s. The loop is therefore armed at 2.3 s with no
    // ad held, and still has none at the check at 3.8 s.
    s.loadSeconds = 4.0;
    Make(s);
    StepSeconds(0.2);  // the network is ready; the interstitial is on its way
    ads->StartLoopInterstitialAd();
    StepSeconds(2.1);
    ASSERT_TRUE(ads->interstitialLoaded);
    ASSERT_FALSE(ads->HoldsInterstitial());
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f) << "no ad held: no counting";
    // Single steps stop on the very frame the ad arrives, so that the one frame counted can be
    // checked. The ad is due in about 0.3 s; 120 frames, 2 s at 60 a second, keep a broken load
    // from looping forever.
    for (int i = 0; i < 120 && !ads->HoldsInterstitial(); ++i) Step();
    ASSERT_TRUE(ads->HoldsInterstitial());
    EXPECT_NEAR(ads->currentInterstitialLoadDuration, 5.0f - 1.0f / 60.0f, 1e-4f) << "counting from the ad's frame";
    StepSeconds(1.0);
    EXPECT_NEAR(ads->currentInterstitialLoadDuration, 4.0f - 1.0f / 60.0f, 0.01f);
}

TEST_F(AdsManagerTest, ClosingAnInterstitialShownDirectlyRestartsTheLoopThatHadNeverStarted)
{
    Make();
    Ready();
    ads->ShowInterstitialAd();  // as the day's end does
    StepSeconds(1.1);
    Close();
    EXPECT_TRUE(log.Contains("Interstitial Ad full screen content closed."));
    // One load comes from the start and one from the close.
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 2) << "reloaded";
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f);
    // The test itself never calls StartLoopInterstitialAd, so a loop armed after the 2 s wait must
    // come from the close.
    StepSeconds(2.1);
    EXPECT_TRUE(ads->interstitialLoaded) << "the loop runs";
    EXPECT_TRUE(LabelShown());
}

TEST_F(AdsManagerTest, ASecondStartResetsTheTimeLeftAtOnceAndThenChangesNothingElse)
{
    Make();
    Ready();
    ads->StartLoopInterstitialAd();
    StepSeconds(3.1);  // armed, 1 s counted
    ASSERT_TRUE(ads->interstitialLoaded);
    ASSERT_LT(ads->currentInterstitialLoadDuration, 4.1f);
    ads->StartLoopInterstitialAd();
    EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f);
    StepSeconds(2.1);  // its wait ends: the loop is armed and counting
    EXPECT_TRUE(ads->interstitialLoaded);
    EXPECT_TRUE(LabelShown());
    // Had the second start held the count back for its own 2 s wait, about 4.9 s would be left
    // here instead of 2.9 s.
    EXPECT_NEAR(ads->currentInterstitialLoadDuration, 5.0f - 2.1f, 0.05f) << "counting went on through the wait";
}

TEST_F(AdsManagerTest, ManyStartsNeverShowTwoInterstitialsOrLeaveTheLabelWrong)
{
    Make();
    Ready();
    // Starts at staggered moments: the tutorial's, the exit panel's, a close handler's.
    ads->StartLoopInterstitialAd();
    StepSeconds(0.7);
    ads->StartLoopInterstitialAd();
    StepSeconds(0.7);
    ads->StartLoopInterstitialAd();
    // The first two waits would have ended by now: the label waits for the last one.
    StepSeconds(1.9);
    // The starts fall at 0, 0.7 and 1.4 s, and their waits would end at 2.0, 2.7 and 3.4 s. This
    // check is at 3.3 s and the next at 3.5 s, on either side of the last one.
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(ads->interstitialLoaded);
    StepSeconds(0.2);
    EXPECT_TRUE(LabelShown());
    // The count runs from about 3.4 s to 8.4 s, and this ends at 8.6 s. Loops counting side by
    // side would have finished sooner or shown more than one ad.
    StepSeconds(5.1);
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_FALSE(LabelShown()) << "no label over the ad";
    // More starts while the ad is up change nothing on screen.
    ads->StartLoopInterstitialAd();
    // Longer than the 2 s start-up wait, so the extra start has had its chance to bring up the
    // label, and longer than the close delay, so Close can work.
    StepSeconds(3.0);
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(ads->interstitialShows, 1);
    Close();
    EXPECT_FALSE(LabelShown()) << "hidden through the new start-up wait";
    StepSeconds(2.1);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(network->OnScreen(), std::nullopt);
    // By now 7.2 s have passed since the close, enough for the 7 s of a whole new round.
    StepSeconds(5.1);
    EXPECT_EQ(ads->interstitialShows, 2);
}

TEST_F(AdsManagerTest, EveryFailurePathIsLoggedAndTheGameGoesOn)
{
    // Loads that fail: no ad held, no retry; a show then is "not ready".
    {
        HouseAdSettings s = Quick();
        s.loadFailureRate = 1.0;
        Make(s);
        StepSeconds(0.7);
        EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : Code: 0, Domain: house"));
        EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : Code: 0, Domain: house"));
        // Six times the load time, in which a retry would have logged a second loading line.
        StepSeconds(3.0);
        EXPECT_EQ(log.Count("Loading the interstitial ad."), 1) << "no retry";
        ads->ShowInterstitialAd();
        EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
        // Silence is checked by the number of lines, as no particular text could prove that
        // nothing was written.
        const size_t lines = log.lines().size();
        ads->ShowRewardedAd();
        EXPECT_EQ(log.lines().size(), lines) << "a missing rewarded ad is dropped silently";
        ads->StartLoopInterstitialAd();
        // The first 2 s are the start-up wait; in the other 2 s a held ad would have let the time
        // left fall to about 3 s.
        StepSeconds(4.0);
        EXPECT_TRUE(ads->interstitialLoaded);
        EXPECT_FLOAT_EQ(ads->currentInterstitialLoadDuration, 5.0f) << "armed, but never counts";
    }
    // Requests that are not filled.
    {
        scene.reset();
        scene = std::make_unique<Scene>();
        log.Clear();
        HouseAdSettings s = Quick();
        s.fillRate = 0.0;
        Make(s);
        StepSeconds(0.7);
        EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : Code: 3, Domain: house, Message: No fill."));
        EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : Code: 3, Domain: house, Message: No fill."));
    }
    // Shows that fail to open: reloaded, the loop starts again, and the time runs.
    {
        scene.reset();
        scene = std::make_unique<Scene>();
        log.Clear();
        HouseAdSettings s = Quick();
        // Loads still succeed with this setting, so Ready holds its ad and the failure comes at
        // the opening.
        s.showFailureRate = 1.0;
        Make(s);
        Ready();
        ads->ShowInterstitialAd();
        Step(2);
        EXPECT_TRUE(log.Contains("Interstitial ad failed to open full screen content with error : Code: 4, Domain: house"));
        EXPECT_EQ(log.Count("Loading the interstitial ad."), 2);
        EXPECT_FALSE(ads->FullScreenShowing());
        // An ad that failed to open must not leave the game's time stopped.
        EXPECT_EQ(scene->clock.timeScale, 1.0);
        StepSeconds(2.1);
        EXPECT_TRUE(ads->interstitialLoaded) << "the loop started again";
        // The rewarded ad loaded at the start is still held, so this show gets as far as the
        // network and fails there.
        ads->ShowRewardedAd();
        Step(2);
        EXPECT_TRUE(log.Contains("Rewarded ad failed to open full screen content with error : Code: 4, Domain: house"));
        EXPECT_EQ(log.Count("Loading the rewarded ad."), 2);
    }
    // A banner request that fails, with the event lines on.
    {
        scene.reset();
        scene = std::make_unique<Scene>();
        log.Clear();
        HouseAdSettings s = Quick();
        s.fillRate = 0.0;
        Make(s, false, [](AdsManager& a) { a.listenToAdEvents = true; });
        // The show comes first because a load sends its request only while the view exists. Both
        // calls fall before the 0.1 s init is over, and the 0.7 s below cover the init and the
        // load.
        ads->ShowBanner();
        ads->LoadBanner();
        StepSeconds(0.7);
        EXPECT_TRUE(log.Contains("Banner view failed to load an ad with error : Code: 3, Domain: house, Message: No fill."));
        EXPECT_TRUE(ads->BannerShown()) << "the view stays";
    }
}

TEST_F(AdsManagerTest, TheRewardedAdRewardsWithALogLineAndReloadsAfterItCloses)
{
    Make();
    Ready();
    ads->ShowRewardedAd();
    Step(2);
    EXPECT_TRUE(ads->FullScreenShowing());
    // Together with the two steps above this passes both the reward time and the close delay, 1 s
    // each. The type and amount expected next are those set in Quick.
    StepSeconds(1.0);
    EXPECT_TRUE(log.Contains("Rewarded ad rewarded the user. Type: Coins, amount: 25."));
    Close();
    EXPECT_TRUE(log.Contains("Rewarded Ad full screen content closed."));
    EXPECT_EQ(log.Count("Loading the rewarded ad."), 2);
    EXPECT_FALSE(ads->FullScreenShowing());
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 1) << "the interstitial is not touched";
}

TEST_F(AdsManagerTest, TheEventLinesOfViewsAndAdsWhenTheirRegistrationsAreOn)
{
    // The flag adds the event lines; the reload handlers' lines are logged without it, as the
    // tests that leave it off show.
    Make(Quick(), false, [](AdsManager& a) { a.listenToAdEvents = true; });
    Ready();
    ads->ShowBanner();
    ads->LoadBanner();
    StepSeconds(0.6);
    EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : {ResponseId: house-3"));
    EXPECT_TRUE(log.Contains("Banner view recorded an impression."));
    // The amount is paidMicros from Quick, logged as it stands and not converted to whole units.
    EXPECT_TRUE(log.Contains("Banner view paid 1200 USD."));
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(*scene->Find("Ads/Banner")));
    Step();
    EXPECT_TRUE(log.Contains("Banner view was clicked."));

    ads->ShowInterstitialAd();
    Step(2);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content opened."));
    EXPECT_TRUE(log.Contains("Interstitial ad recorded an impression."));
    EXPECT_TRUE(log.Contains("Interstitial ad paid 1200 USD."));
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(*scene->Find("Ads/Interstitial/Card")));
    Step();
    EXPECT_TRUE(log.Contains("Interstitial ad was clicked."));
    StepSeconds(1.0);
    Close();
    // The two closing lines differ only in the case of "ad", so the spelling decides which handler
    // each check is about.
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
    EXPECT_TRUE(log.Contains("Interstitial Ad full screen content closed.")) << "the reload handler's line as well";
}

TEST_F(AdsManagerTest, WithNoNetworkEveryLoadFailsAndNothingShows)
{
    Make(Quick(), true);
    StepSeconds(0.5);
    // The expected text is built from the network's own error, so rewording that error does not
    // break the test.
    EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : " + NullAdNetwork::NoNetworkError().ToString()));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : " + NullAdNetwork::NoNetworkError().ToString()));
    ads->ShowBanner();
    ads->ShowRectBanner();
    ads->HideRectBanner();
    ads->StartLoopInterstitialAd();
    // The wait and the countdown come to 7 s, so a loop that counted without an ad would have
    // tried a show by now.
    StepSeconds(10.0);
    EXPECT_EQ(ads->interstitialShows, 0);
    EXPECT_FALSE(ads->FullScreenShowing());
    EXPECT_EQ(scene->clock.timeScale, 1.0);
    // The house network's views are found under "Ads", as in "Ads/Banner", so a missing root
    // covers both kinds of banner at once.
    EXPECT_EQ(scene->Find("Ads"), nullptr) << "nothing drawn";
}
}
