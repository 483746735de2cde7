/*
 * Keeps two banner views and two full-screen ads, each in its own slot that is empty until
 * something is created or loaded. Full-screen ads arrive through load callbacks, which fill the
 * slot and hang handlers on the ad; its closing or failing to open thaws the game and starts the
 * next load. The interstitial countdown is shared: the loop routine arms it, OnUpdate runs it down
 * and shows the ad, and Disarm switches it off after a close. `frozen` marks an ad on screen, and
 * the loop routine waits on it too.
 */
#include "ads/AdsManager.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/MobileAds.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

// Both banner sizes take one sample identifier and both full-screen kinds the other; TestAds
// copies them into the identifiers in use.
AdsManager::AdsManager()
    : testBannerID(HouseAdNetwork::kSampleBannerId),
      testRectBannerID(HouseAdNetwork::kSampleBannerId),
      testInterstitialID(HouseAdNetwork::kSampleFullScreenId),
      testRewardedVideoID(HouseAdNetwork::kSampleFullScreenId)
{
}

void AdsManager::OnCreate()
{
    // An existing live manager stays registered; nothing is destroyed.
    if (!instance) instance = Ref<AdsManager>(this);
    LoadAdService();
}

void AdsManager::OnDestroy()
{
    // Comes first: with an ad still open, the time scale would otherwise stay at 0 after the
    // manager is gone.
    Thaw();
    // The views and ads go while their drawings still exist.
    _bannerView.reset();
    _bannerRectView.reset();
    _interstitialAd.reset();
    _rewardedAd.reset();
}

void AdsManager::LoadAdService()
{
    // Must run before the network is ready, since both loads read the identifiers it sets.
    TestAds();
    Ref<AdsManager> self(this);
    MobileAds::Initialize([self] {
        // The callback can come after the manager is destroyed; the Ref is then empty and nothing
        // loads.
        if (!self) return;
        self->LoadInterstitialAd();
        self->LoadRewardedAd();
    });
}

// A changed `isTest` takes effect only when this runs again, and then only for later creations and
// loads; views and ads already held keep the identifier they were made with.
void AdsManager::TestAds()
{
    if (isTest)
    {
        bannerID = testBannerID;
        rectBannerID = testRectBannerID;
        interstitialID = testInterstitialID;
        rewardedVideoID = testRewardedVideoID;
    }
    else
    {
        bannerID = deployBannerID;
        rectBannerID = deployRectBannerID;
        interstitialID = deployInterstitialID;
        rewardedVideoID = deployRewardedVideoID;
    }
}

// ---- the standard banner ----

void AdsManager::CreateBannerView()
{
    Log::Info("Creating banner view");
    // The old view is destroyed first, so the manager holds at most one of this size.
    if (_bannerView) DestroyAd();
    _bannerView = std::make_unique<BannerView>(bannerID, AdSize::Banner, bannerPosition, bannerCustomPoints);
    if (listenToAdEvents) ListenToAdEvents();
}

void AdsManager::LoadBanner()
{
    if (!_bannerView)
    {
        CreateBannerView();
        return;
    }
    Log::Info("Loading banner ad.");
    _bannerView->LoadAd(AdRequest{});
}

void AdsManager::ShowBanner()
{
    if (!_bannerView) LoadBanner();
    _bannerView->Show();
}

void AdsManager::HideBanner()
{
    if (!_bannerView) return;
    Log::Info("Hiding banner view.");
    _bannerView->Hide();
}

void AdsManager::DestroyAd()
{
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    // After the reset HoldsBannerView and BannerShown are false, and a later ShowBanner creates a
    // new view.
    _bannerView->Destroy();
    _bannerView.reset();
}

namespace
{
// The loaded handler captures `view` by reference, so it is valid only while the view lives; the
// manager keeps the view on the heap, so its address does not change.
void ListenToBanner(BannerView& view)
{
    view.OnBannerAdLoaded.Add([&view] {
        Log::Info("Banner view loaded an ad with response : " + view.GetResponseInfo().ToString());
    });
    view.OnBannerAdLoadFailed.Add(
        [](const AdError& e) { Log::Error("Banner view failed to load an ad with error : " + e.ToString()); });
    view.OnAdPaid.Add([](const AdValue& v) { Log::Info(fmt::format("Banner view paid {} {}.", v.value, v.currencyCode)); });
    view.OnAdImpressionRecorded.Add([] { Log::Info("Banner view recorded an impression."); });
    view.OnAdClicked.Add([] { Log::Info("Banner view was clicked."); });
    view.OnAdFullScreenContentOpened.Add([] { Log::Info("Banner view full screen content opened."); });
    view.OnAdFullScreenContentClosed.Add([] { Log::Info("Banner view full screen content closed."); });
}

// `kind` is copied into each handler because they run after this call has returned.
void ListenToFullScreen(FullScreenAd& ad, const std::string& kind)
{
    ad.OnAdPaid.Add([kind](const AdValue& v) { Log::Info(fmt::format("{} ad paid {} {}.", kind, v.value, v.currencyCode)); });
    ad.OnAdImpressionRecorded.Add([kind] { Log::Info(kind + " ad recorded an impression."); });
    ad.OnAdClicked.Add([kind] { Log::Info(kind + " ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Add([kind] { Log::Info(kind + " ad full screen content opened."); });
    ad.OnAdFullScreenContentClosed.Add([kind] { Log::Info(kind + " ad full screen content closed."); });
    ad.OnAdFullScreenContentFailed.Add([kind](const AdError& e) {
        Log::Error(kind + " ad failed to open full screen content with error : " + e.ToString());
    });
}
}

void AdsManager::ListenToAdEvents()
{
    if (_bannerView) ListenToBanner(*_bannerView);
}

// ---- the medium rectangle ----

void AdsManager::CreateBannerRectView()
{
    Log::Info("Creating banner view");
    if (_bannerRectView) DestroyRectAd();
    // Has its own identifier, position and slot, so showing or hiding the rectangle leaves the
    // standard banner alone.
    _bannerRectView =
        std::make_unique<BannerView>(rectBannerID, AdSize::MediumRectangle, bannerRectPosition, bannerRectCustomPoints);
    if (listenToAdEvents) RectListenToAdEvents();
}

void AdsManager::LoadRectBanner()
{
    if (!_bannerRectView)
    {
        CreateBannerRectView();
        return;
    }
    Log::Info("Loading banner ad.");
    _bannerRectView->LoadAd(AdRequest{});
}

void AdsManager::ShowRectBanner()
{
    if (!_bannerRectView) LoadRectBanner();
    _bannerRectView->Show();
}

void AdsManager::HideRectBanner()
{
    if (!_bannerRectView) return;
    Log::Info("Hiding Rect banner view.");
    _bannerRectView->Hide();
}

void AdsManager::DestroyRectAd()
{
    if (!_bannerRectView) return;
    Log::Info("Destroying banner view.");
    _bannerRectView->Destroy();
    _bannerRectView.reset();
}

void AdsManager::RectListenToAdEvents()
{
    if (_bannerRectView) ListenToBanner(*_bannerRectView);
}

// ---- the interstitial ----

void AdsManager::LoadInterstitialAd()
{
    // The held ad is given up before the new request, so the slot stays empty until the callback
    // fills it, and OnUpdate holds the countdown meanwhile.
    if (_interstitialAd)
    {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    Ref<AdsManager> self(this);
    InterstitialAd::Load(interstitialID, AdRequest{},
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             if (!self) return;
                             if (error || !ad)
                             {
                                 Log::Error("interstitial ad failed to load an ad with error : " +
                                            (error ? error->ToString() : std::string()));
                                 return;
                             }
                             Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
                             self->_interstitialAd = ad;
                             // Attached whatever `listenToAdEvents` says: the logging is optional,
                             // stopping the game under an ad is not.
                             self->GuardFullScreen(*ad);
                             if (self->listenToAdEvents) self->RegisterEventHandlers(*ad);
                             self->RegisterReloadHandler(*ad);
                         });
}

void AdsManager::RegisterEventHandlers(InterstitialAd& ad) { ListenToFullScreen(ad, "Interstitial"); }

void AdsManager::RegisterReloadHandler(InterstitialAd& ad)
{
    Ref<AdsManager> self(this);
    // Disarm comes before the new start because an interstitial shown outside the loop can close
    // with the countdown still armed, and it would then run on through the start-up wait. With the
    // default durations and an ad loaded in time, the next one is due 30 + 180 = 210 game seconds
    // after the close.
    auto again = [self] {
        if (!self) return;
        self->LoadInterstitialAd();
        self->Disarm();
        self->StartLoopInterstitialAd();
    };
    ad.OnAdFullScreenContentClosed.Add([again] {
        Log::Info("Interstitial Ad full screen content closed.");
        again();
    });
    ad.OnAdFullScreenContentFailed.Add([again](const AdError& e) {
        Log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
        again();
    });
}

void AdsManager::ShowInterstitialAd()
{
    if (!_interstitialAd || !_interstitialAd->CanShowAd())
    {
        Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Log::Info("Showing interstitial ad.");
    ++interstitialShows;
    _interstitialAd->Show();
}

// ---- the loop ----

void AdsManager::StartLoopInterstitialAd()
{
    // One loop routine at a time: a later start replaces one still waiting,
    // so no stale wait arms the countdown early or shows the label over an ad.
    if (loopRoutine) StopRoutine(loopRoutine);
    loopRoutine = StartRoutine(StartInterstitialLoop());
}

// Sleeps through the start-up time, holds back while an ad is open, then shows the label with the
// full duration and arms the countdown for OnUpdate.
Routine AdsManager::StartInterstitialLoop()
{
    currentInterstitialLoadDuration = interstitialLoadDuration;
    co_await WaitSeconds(interstitialStartupDuration);
    // Not over an ad on screen: the label waits for it to close.
    if (frozen) co_await WaitUntil([this] { return !frozen; });
    // Cleared once the waits are over, so a later StartLoopInterstitialAd does not try to stop a
    // routine that has finished.
    loopRoutine = RoutineHandle{};
    if (interstitialLoaded) co_return;  // already armed: nothing else changes
    if (Text* label = interstitialText.Get())
    {
        label->text = CountdownText(currentInterstitialLoadDuration);
        label->gameObject().SetActive(true);
    }
    interstitialLoaded = true;
}

void AdsManager::Disarm()
{
    interstitialLoaded = false;
    // With the loop on, the label shows only while the countdown is armed.
    // (With it off the label stays as it is: it never counts.)
    if (enableInterstitialLoop)
        if (Text* label = interstitialText.Get()) label->gameObject().SetActive(false);
}

std::string AdsManager::CountdownText(float secondsLeft)
{
    // Clamped because the last frame's step can overshoot zero, then rounded to the nearest
    // second: 2.6 gives "3s", while 0.4 and -0.01 both give "0s".
    const long whole = std::lround(std::max(0.0f, secondsLeft));
    return "Ad Loading In: " + std::to_string(whole) + "s";
}

void AdsManager::OnUpdate()
{
    // The countdown keeps its remaining time while the loop is off or no ad is loaded. An open ad
    // stops it too, since the time scale is then 0.
    if (!enableInterstitialLoop || !_interstitialAd || !interstitialLoaded) return;
    currentInterstitialLoadDuration -= Time::deltaTime();
    if (Text* label = interstitialText.Get()) label->text = CountdownText(currentInterstitialLoadDuration);
    if (currentInterstitialLoadDuration > 0.0f) return;
    // Disarmed before the ad is asked to show, so the next frame cannot ask for it again.
    interstitialLoaded = false;
    if (Text* label = interstitialText.Get()) label->gameObject().SetActive(false);
    currentInterstitialLoadDuration = interstitialLoadDuration;
    ShowInterstitialAd();
}

// ---- the rewarded ad ----

void AdsManager::LoadRewardedAd()
{
    if (_rewardedAd)
    {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    Ref<AdsManager> self(this);
    RewardedAd::Load(rewardedVideoID, AdRequest{}, [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
        if (!self) return;
        if (error || !ad)
        {
            Log::Error("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : std::string()));
            return;
        }
        Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
        self->_rewardedAd = ad;
        self->GuardFullScreen(*ad);
        if (self->listenToAdEvents) self->RegisterEventHandlers(*ad);
        self->RegisterReloadHandler(*ad);
    });
}

void AdsManager::RegisterEventHandlers(RewardedAd& ad) { ListenToFullScreen(ad, "Rewarded"); }

// Only reloads; unlike the interstitial's handler it leaves the countdown as it is, armed or not.
void AdsManager::RegisterReloadHandler(RewardedAd& ad)
{
    Ref<AdsManager> self(this);
    ad.OnAdFullScreenContentClosed.Add([self] {
        Log::Info("Rewarded Ad full screen content closed.");
        if (self) self->LoadRewardedAd();
    });
    ad.OnAdFullScreenContentFailed.Add([self](const AdError& e) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + e.ToString());
        if (self) self->LoadRewardedAd();
    });
}

void AdsManager::ShowRewardedAd()
{
    // An ad that is not ready is passed over without a log line, and `rewardedShows` stays as it
    // was.
    if (!_rewardedAd || !_rewardedAd->CanShowAd()) return;
    ++rewardedShows;
    _rewardedAd->Show([](const Reward& r) {
        Log::Info(fmt::format("Rewarded ad rewarded the user. Type: {}, amount: {}.", r.type, r.amount));
    });
}

// ---- time and input while a full-screen ad is on screen ----

void AdsManager::GuardFullScreen(FullScreenAd& ad)
{
    // A failure to open thaws as well; if the ad never reported opening, Thaw finds `frozen` false
    // and does nothing.
    Ref<AdsManager> self(this);
    ad.OnAdFullScreenContentOpened.Add([self] {
        if (self) self->Freeze();
    });
    ad.OnAdFullScreenContentClosed.Add([self] {
        if (self) self->Thaw();
    });
    ad.OnAdFullScreenContentFailed.Add([self](const AdError&) {
        if (self) self->Thaw();
    });
}

void AdsManager::Freeze()
{
    // A second opening must stop here: it would save the scale 0 as `scaleBefore`, and Thaw would
    // then leave the game standing still.
    if (frozen) return;
    frozen = true;
    scaleBefore = Time::timeScale();
    Time::SetTimeScale(0.0f);
    TouchControls::Of(scene()).SetSuspended(true);
    // Thaw does not capture the pointer again; it restores only the time scale and the touch
    // controls.
    Input::Of(scene()).SetPointerCaptured(false);
}

void AdsManager::Thaw()
{
    if (!frozen) return;
    frozen = false;
    Time::SetTimeScale(scaleBefore);
    // OnDestroy also comes through here, when there may be no current scene, so the scene is
    // looked up and checked.
    if (Scene* s = Scene::CurrentOrNull()) TouchControls::Of(*s).SetSuspended(false);
}
