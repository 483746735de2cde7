/*
 * Runs the house ad network through the public ad classes and watches what reaches the caller. A
 * test installs a network with short, known timings in the scene's AdService, loads and shows ads,
 * and steps the scene, because answers and events arrive on a later step and not inside the call.
 * Handlers are therefore added before Show, and each wait is chosen just under or just over a
 * configured delay. The network that stands in when none is installed and the parser of the
 * settings are covered as well.
 */
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads/AdService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NullAdNetwork.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
// Settings whose values are easy to recognise when they come back through an ad: 700 micros, EUR,
// 2.5 Stars. The delays are short and differ from one another, and the waits in the tests are
// measured against them. The fill and failure rates keep their defaults unless a test sets them.
HouseAdSettings Settings()
{
    HouseAdSettings s;
    s.initSeconds = 0.25;
    s.loadSeconds = 0.5;
    s.closeDelaySeconds = 1.0;
    s.rewardSeconds = 2.0;
    s.paidMicros = 700;
    s.currencyCode = "EUR";
    s.rewardType = "Stars";
    s.rewardAmount = 2.5;
    // Each of the four formats has at least one creative, which the settings parser also demands
    // of a file.
    s.creatives = {{"banner", "Strip one", "b1"},
                   {"banner", "Strip two", "b2"},
                   {"rectangle", "Box", "r"},
                   {"interstitial", "Full one", "i1"},
                   {"rewarded", "Reward", "w"}};
    return s;
}

class HouseAdNetworkTest : public SceneFixture
{
protected:
    // Hands the network over to the scene's AdService. The returned reference does not own it and
    // is good only as long as that service keeps the network.
    HouseAdNetwork& Use(HouseAdSettings s = Settings())
    {
        auto n = std::make_unique<HouseAdNetwork>(*scene, std::move(s));
        // Taken before the move, which leaves n empty.
        HouseAdNetwork& ref = *n;
        AdService::Of(*scene).Use(std::move(n));
        return ref;
    }
    /// Loads an interstitial and runs until it is answered.
    std::shared_ptr<InterstitialAd> LoadInterstitial(const std::string& unit, std::optional<AdError>* errorOut = nullptr)
    {
        std::shared_ptr<InterstitialAd> got;
        bool answered = false;
        InterstitialAd::Load(unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
            got = ad;
            answered = true;
            if (errorOut) *errorOut = e;
        });
        // The wait is limited to 120 steps, so a load that is not answered fails the check below
        // instead of hanging the run.
        for (int i = 0; i < 120 && !answered; ++i) Step();
        EXPECT_TRUE(answered);
        return got;
    }
    // WhyNotPressable gives a reason as text, and an empty text means that nothing stands in the
    // way of a press.
    bool Pressable(SceneObject& o) { return scene->Service<UIEventSystem>().WhyNotPressable(o).empty(); }
    bool Press(SceneObject& o) { return scene->Service<UIEventSystem>().ClickElement(o); }
};

TEST_F(HouseAdNetworkTest, InitialisationIsDeliveredOnTheMainThreadAfterItsLatency)
{
    Use();
    int ready = 0;
    MobileAds::Initialize([&] { ++ready; });
    EXPECT_EQ(ready, 0) << "never from inside the call";
    // The latency is 0.25 s: nothing may arrive after 0.2 s, and the callback must have run after
    // 0.3 s. The further second shows that it is not repeated.
    StepSeconds(0.2);
    EXPECT_EQ(ready, 0);
    StepSeconds(0.1);
    EXPECT_EQ(ready, 1);
    StepSeconds(1.0);
    EXPECT_EQ(ready, 1) << "once";
}

TEST_F(HouseAdNetworkTest, LoadOutcomesFollowTheAdUnitAndTheAuthoredRates)
{
    struct Case
    {
        const char* what;
        std::string unit;
        double fill, failure;
        std::optional<int> errorCode;  ///< none: filled
    };
    // The codes in this table are 1 for a unit the network does not accept, 0 for a failed request
    // and 3 for no fill. The row in which every request fails also has a fill rate of 1, so a
    // failure wins over a fill.
    const Case cases[] = {
        {"the sample unit, always filled", HouseAdNetwork::kSampleFullScreenId, 1.0, 0.0, std::nullopt},
        {"the deploy set is empty", "", 1.0, 0.0, 1},
        {"the banner unit is no full-screen unit", HouseAdNetwork::kSampleBannerId, 1.0, 0.0, 1},
        {"an identifier of some other network", "ca-app-pub-0000/1111", 1.0, 0.0, 1},
        {"every request fails", HouseAdNetwork::kSampleFullScreenId, 1.0, 1.0, 0},
        {"nothing is filled", HouseAdNetwork::kSampleFullScreenId, 0.0, 0.0, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The old scene is destroyed before the next is created, so each row starts with a new
        // AdService and no ad left over from the row before.
        scene.reset();
        scene = std::make_unique<Scene>();
        HouseAdSettings s = Settings();
        s.fillRate = c.fill;
        s.loadFailureRate = c.failure;
        Use(s);
        std::optional<AdError> error;
        auto ad = LoadInterstitial(c.unit, &error);
        if (c.errorCode)
        {
            EXPECT_EQ(ad, nullptr);
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->code, *c.errorCode);
            EXPECT_FALSE(error->message.empty());
        }
        else
        {
            ASSERT_NE(ad, nullptr);
            EXPECT_FALSE(error.has_value());
            EXPECT_TRUE(ad->CanShowAd());
            // The response text carries the title of the creative that was served, here the only
            // interstitial in the settings.
            EXPECT_NE(ad->GetResponseInfo().ToString().find("Full one"), std::string::npos);
        }
    }
}

TEST_F(HouseAdNetworkTest, AFillRateBetweenNoneAndAllFillsSomeRequests)
{
    HouseAdSettings s = Settings();
    s.fillRate = 0.5;
    Use(s);
    int filled = 0;
    for (int i = 0; i < 40; ++i)
        if (LoadInterstitial(HouseAdNetwork::kSampleFullScreenId)) ++filled;
    // Even, independent draws give about 20 of 40. Fewer than 6 or more than 34 would turn up less
    // than twice in a million runs, so the limits catch a rate that is ignored without failing by
    // chance.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

TEST_F(HouseAdNetworkTest, AnInterstitialOpensOverEverythingAndClosesOnlyThroughItsControlAfterTheDelay)
{
    HouseAdNetwork& net = Use();
    // Something of the game's under the ad: a button in the middle of the screen.
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    SceneObject& gameButton = scene->CreateObject("Middle", &ui);
    // Pinned to the middle of the screen, where the ad will cover it.
    gameButton.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {300, 300});
    gameButton.AddComponent<Image>();
    gameButton.AddComponent<Button>();
    Step();
    // Shows that the button works before the ad is up; otherwise the later check that it cannot be
    // pressed would prove nothing.
    ASSERT_TRUE(Pressable(gameButton));

    auto ad = LoadInterstitial(HouseAdNetwork::kSampleFullScreenId);
    ASSERT_NE(ad, nullptr);
    int opened = 0, closed = 0, impressions = 0, clicked = 0;
    AdValue paid;
    // Attached before Show, since the events are delivered on the next step.
    ad->OnAdFullScreenContentOpened.Add([&] { ++opened; });
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    ad->OnAdImpressionRecorded.Add([&] { ++impressions; });
    ad->OnAdPaid.Add([&](const AdValue& v) { paid = v; });
    ad->OnAdClicked.Add([&] { ++clicked; });
    ad->Show();
    EXPECT_EQ(opened, 0) << "events come through the queue";
    Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(paid.value, 700);
    EXPECT_EQ(paid.currencyCode, "EUR");
    EXPECT_EQ(net.OnScreen(), AdFormat::Interstitial);
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    EXPECT_FALSE(Pressable(gameButton)) << "the ad takes every press";
    EXPECT_EQ(net.CloseControl(), nullptr) << "no close control before the delay";
    SceneObject* view = scene->Find("Ads/Interstitial");
    ASSERT_NE(view, nullptr);
    // Nearly the whole 1.0 s delay remains after one step, and the countdown shows it in whole
    // seconds.
    EXPECT_EQ(view->transform.Find("Countdown")->gameObject().GetComponent<Text>()->text, "Close in 1");

    // The card is the ad's own surface and counts as a click. Closing is left to a separate
    // control that does not exist yet.
    ASSERT_TRUE(Press(*scene->Find("Ads/Interstitial/Card")));
    Step();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(closed, 0) << "pressing the ad is no close";

    // Together with the two steps already made this passes the 1.0 s delay, so the control must be
    // there.
    StepSeconds(1.0);
    SceneObject* close = net.CloseControl();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close, scene->Find("Ads/Interstitial/Close"));
    ASSERT_TRUE(Press(*close));
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(net.OnScreen().has_value());
    EXPECT_TRUE(Pressable(gameButton)) << "the game's screen takes presses again";
}

TEST_F(HouseAdNetworkTest, TheGameClockDoesNotHoldTheAdsTimers)
{
    HouseAdNetwork& net = Use();
    auto ad = LoadInterstitial(HouseAdNetwork::kSampleFullScreenId);
    ASSERT_NE(ad, nullptr);
    ad->Show();
    // Stops the game clock once the ad is up. StepSeconds still lets real time pass, and 1.1 s is
    // enough for the 1.0 s close delay.
    scene->clock.timeScale = 0.0;
    StepSeconds(1.1);
    EXPECT_NE(net.CloseControl(), nullptr) << "the close delay is real time";
}

TEST_F(HouseAdNetworkTest, ARewardedAdCountsDownToItsRewardAndThenItsClose)
{
    HouseAdNetwork& net = Use();
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load(HouseAdNetwork::kSampleFullScreenId, AdRequest{},
                     [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    // Loading takes 0.5 s, so the ad has been delivered after 0.6 s.
    StepSeconds(0.6);
    ASSERT_NE(ad, nullptr);
    std::optional<Reward> reward;
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    // The reward comes through the callback given to Show, apart from the closed event.
    ad->Show([&](const Reward& r) { reward = r; });
    StepSeconds(1.9);
    EXPECT_FALSE(reward.has_value());
    EXPECT_EQ(net.CloseControl(), nullptr);
    // About 0.1 s of the 2.0 s is left and the text still says 1: the countdown rounds up and does
    // not show 0 while the player is waiting.
    EXPECT_EQ(scene->Find("Ads/Rewarded/Countdown")->GetComponent<Text>()->text, "Reward in 1");
    // Brings the total to 2.1 s. The reward is granted and the close control appears within the
    // same short stretch, so the player cannot close the ad before earning it.
    StepSeconds(0.2);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->type, "Stars");
    EXPECT_DOUBLE_EQ(reward->amount, 2.5);
    ASSERT_NE(net.CloseControl(), nullptr);
    ASSERT_TRUE(Press(*net.CloseControl()));
    Step();
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdNetworkTest, ShowsFailToOpenAtTheFailureRateAndWhileAnotherAdIsOnScreen)
{
    HouseAdSettings s = Settings();
    // Loads are not affected by this rate, so the ad arrives as usual and the failure shows up
    // only when it is opened.
    s.showFailureRate = 1.0;
    HouseAdNetwork& failing = Use(s);
    auto ad = LoadInterstitial(HouseAdNetwork::kSampleFullScreenId);
    ASSERT_NE(ad, nullptr);
    std::optional<AdError> failed;
    int opened = 0;
    ad->OnAdFullScreenContentFailed.Add([&](const AdError& e) { failed = e; });
    ad->OnAdFullScreenContentOpened.Add([&] { ++opened; });
    ad->Show();
    Step();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(failing.OnScreen().has_value());

    // Starts over with a new scene and a network with the default show rate. From here only `net`
    // is used, because `failing` belongs to the scene that ends.
    scene.reset();
    scene = std::make_unique<Scene>();
    HouseAdNetwork& net = Use();
    // Both ads are loaded before either is shown: loading does not need a free screen, showing
    // does.
    auto first = LoadInterstitial(HouseAdNetwork::kSampleFullScreenId);
    auto second = LoadInterstitial(HouseAdNetwork::kSampleFullScreenId);
    ASSERT_TRUE(first && second);
    first->Show();
    Step();
    EXPECT_FALSE(second->CanShowAd()) << "one full-screen ad at a time";
    std::optional<AdError> refused;
    second->OnAdFullScreenContentFailed.Add([&](const AdError& e) { refused = e; });
    // The refused show is reported through the failed event on the next step, and the first ad
    // stays on screen undisturbed.
    second->Show();
    Step();
    EXPECT_TRUE(refused.has_value());
    EXPECT_EQ(net.OnScreen(), AdFormat::Interstitial);
}

TEST_F(HouseAdNetworkTest, ABannerViewShowsTheHouseStripUntilARequestBringsAFreshCreative)
{
    HouseAdNetwork& net = Use();
    // Creating the view builds its strip hidden and sends no request, as the count of 0 below
    // shows.
    BannerView view(HouseAdNetwork::kSampleBannerId, AdSize::Banner, AdPosition::Bottom);
    int loaded = 0, impressions = 0;
    view.OnBannerAdLoaded.Add([&] { ++loaded; });
    view.OnAdImpressionRecorded.Add([&] { ++impressions; });
    SceneObject* strip = scene->Find("Ads/Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf()) << "made hidden";
    EXPECT_EQ(net.RequestCount(), 0);
    view.Show();
    EXPECT_TRUE(view.IsShown());
    EXPECT_TRUE(strip->activeSelf());
    // The view has something to show before its first load: the first banner creative of the
    // settings.
    EXPECT_EQ(strip->transform.Find("Title")->gameObject().GetComponent<Text>()->text, "Strip one");
    const UIBox r = strip->GetComponent<UIRect>()->ScreenRect();
    const glm::vec2 screen = Canvas::ScreenSize();
    EXPECT_NEAR(r.min.y, 0.0f, 0.5f) << "on the bottom edge";
    // Equal margins mean that the left and right edges add up to the screen's width: on a screen
    // 1000 wide, a strip from 340 to 660 gives 1000.
    EXPECT_NEAR(r.min.x + r.max.x, screen.x, 1.0f) << "centred";
    // Tests the shape and not the size in pixels, so it holds at whatever scale the strip is
    // drawn: 320 by 50 is a ratio of 6.4.
    EXPECT_NEAR((r.max.x - r.min.x) / (r.max.y - r.min.y), 320.0f / 50.0f, 0.01f);

    view.LoadAd(AdRequest{});
    EXPECT_EQ(net.RequestCount(), 1);
    StepSeconds(0.6);
    EXPECT_EQ(loaded, 1);
    // The total is one, so showing the strip before the request was answered recorded no
    // impression.
    EXPECT_EQ(impressions, 1) << "a shown view records the fresh ad's impression";
    EXPECT_FALSE(view.GetResponseInfo().ToString().empty());
    view.Hide();
    EXPECT_FALSE(strip->activeSelf());
    view.Destroy();
    // The strip's object is looked for after a step, once the destruction has been carried out.
    Step();
    EXPECT_EQ(scene->Find("Ads/Banner"), nullptr);
}

TEST_F(HouseAdNetworkTest, ABannerRequestThatIsNotFilledFailsWithItsError)
{
    HouseAdSettings s = Settings();
    s.fillRate = 0.0;
    Use(s);
    BannerView view(HouseAdNetwork::kSampleBannerId, AdSize::MediumRectangle, AdPosition::Center);
    std::optional<AdError> failed;
    view.OnBannerAdLoadFailed.Add([&](const AdError& e) { failed = e; });
    view.LoadAd(AdRequest{});
    StepSeconds(0.6);
    ASSERT_TRUE(failed.has_value());
    // The text joins the code, the domain and the message, and 3 is the same no-fill code that an
    // interstitial gets.
    EXPECT_EQ(failed->ToString(), "Code: 3, Domain: house, Message: No fill.");
    EXPECT_EQ(view.GetResponseInfo().ToString(), "") << "no response gives an empty text";
}

TEST_F(HouseAdNetworkTest, TheNullNetworkFailsEveryLoadAtOnce)
{
    // No network is installed in this test, so it meets the one the service begins with.
    ASSERT_EQ(AdService::Of(*scene).network().Name(), "none") << "the service starts with no network";
    int ready = 0;
    MobileAds::Initialize([&] { ++ready; });
    std::optional<AdError> interstitialError, rewardedError, bannerError;
    // Both start as true, so a false afterwards proves that the callback ran and was given no ad.
    bool gotInterstitial = true, gotRewarded = true;
    InterstitialAd::Load("x", AdRequest{}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
        gotInterstitial = a != nullptr;
        interstitialError = e;
    });
    RewardedAd::Load("x", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError> e) {
        gotRewarded = a != nullptr;
        rewardedError = e;
    });
    BannerView view("x", AdSize::Banner, AdPosition::Top);
    view.OnBannerAdLoadFailed.Add([&](const AdError& e) { bannerError = e; });
    view.LoadAd(AdRequest{});
    view.Show();
    EXPECT_FALSE(view.IsShown()) << "nothing to show";
    // One step is enough to deliver every answer, since this network has no latency.
    Step();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(gotInterstitial);
    EXPECT_FALSE(gotRewarded);
    ASSERT_TRUE(interstitialError && rewardedError && bannerError);
    EXPECT_EQ(interstitialError->message, NullAdNetwork::NoNetworkError().message);
    EXPECT_EQ(scene->Find("Ads"), nullptr) << "nothing is drawn";
}

TEST(HouseAdSettingsTest, AFaultyFieldIsNamed)
{
    // A valid document with every field in place. Each case below damages a copy of it in a single
    // spot, so the reported error can only come from that spot.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "initSeconds": 0.5, "loadSeconds": 1, "fillRate": 1, "loadFailureRate": 0, "showFailureRate": 0,
        "closeDelaySeconds": 3, "rewardSeconds": 5, "paidMicros": 10, "currencyCode": "USD",
        "rewardType": "Coins", "rewardAmount": 1,
        "creatives": [{"format": "banner", "title": "t", "body": "b"}, {"format": "rectangle", "title": "t", "body": "b"},
                      {"format": "interstitial", "title": "t", "body": "b"}, {"format": "rewarded", "title": "t", "body": "b"}]})");
    HouseAdSettings out;
    std::string error;
    // The second argument is the label that each message starts with, which tells the reader where
    // the faulty field stands.
    ASSERT_TRUE(HouseAdSettings::Parse(good, "ads.json: house", out, error)) << error;
    EXPECT_EQ(out.creatives.size(), 4u);

    struct Case
    {
        std::function<void(nlohmann::json&)> spoil;
        std::string expected;
    };
    // Covers a number out of range, a missing field, an empty text, an unknown format and a format
    // without a creative. Index 3 is the only rewarded creative, so erasing it leaves that format
    // with none, and the index in 'creatives[1].format' points to the exact entry.
    const Case cases[] = {
        {[](auto& j) { j["fillRate"] = 1.5; }, "ads.json: house: field 'fillRate' must be a number from 0 to 1"},
        {[](auto& j) { j.erase("loadSeconds"); }, "ads.json: house: field 'loadSeconds' is missing"},
        {[](auto& j) { j["currencyCode"] = ""; }, "ads.json: house: field 'currencyCode' must be a text that is not empty"},
        {[](auto& j) { j["creatives"][1]["format"] = "popup"; },
         "ads.json: house: field 'creatives[1].format' must be banner, rectangle, interstitial or rewarded, not 'popup'"},
        {[](auto& j) { j["creatives"].erase(3); }, "ads.json: house: field 'creatives' has no rewarded creative"},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so the damage does not add up from one to the next.
        nlohmann::json j = good;
        c.spoil(j);
        EXPECT_FALSE(HouseAdSettings::Parse(j, "ads.json: house", out, error));
        // The same error string is passed to every call, so each failing parse has to replace the
        // text of the one before.
        EXPECT_EQ(error, c.expected);
    }
}
}
