#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class Text;

/// The game's one door to the advertising interface. At creation it picks
/// the ad-unit identifiers (test or deploy set) and initialises the ad
/// network; once that is ready it keeps one interstitial and one rewarded ad
/// loaded, reloading each after it has been shown. It shows the standard
/// banner and the medium rectangle on request, and runs the interstitial
/// loop: after a start-up wait the countdown label runs down (game time) and
/// the interstitial shows at zero; every close (or failure to open) of an
/// interstitial starts the loop again.
///
/// While an interstitial or a rewarded ad is on screen the game's time stands
/// still (time scale 0, restored to what it was when the ad closes) and the
/// input goes only to the ad: the touch-control package is suspended and the
/// pointer freed, and the ad's own view takes every press.
///
/// Callers reach it through `instance` and skip the call when it is absent.
class AdsManager : public Component
{
public:
    /// The first manager created; empty once it is destroyed.
    static inline Ref<AdsManager> instance;

    bool isTest = true;  ///< use the test identifiers instead of the deploy identifiers
    std::string bannerID, rectBannerID, interstitialID, rewardedVideoID;
    AdPosition bannerPosition = AdPosition::Bottom;
    AdPosition bannerRectPosition = AdPosition::Center;
    glm::vec2 bannerCustomPoints{0.0f};      ///< top-left corner in points, with AdPosition::Custom
    glm::vec2 bannerRectCustomPoints{0.0f};  ///< likewise for the rectangle
    bool enableInterstitialLoop = true;      ///< lets the countdown run
    bool interstitialLoaded = false;         ///< the countdown is armed
    float interstitialLoadDuration = 180.0f;    ///< length of the countdown, game seconds
    float currentInterstitialLoadDuration = 0.0f;  ///< countdown time left, game seconds
    float interstitialStartupDuration = 30.0f;  ///< wait before the countdown label shows, game seconds
    Ref<Text> interstitialText;                 ///< the countdown label
    /// Whether the event-logging registrations are attached to every view and ad
    /// (ListenToAdEvents, RectListenToAdEvents, RegisterEventHandlers).
    bool listenToAdEvents = false;

    /// Registers the first manager, then LoadAdService.
    void OnCreate() override;
    /// Runs the countdown.
    void OnUpdate() override;
    /// Gives the time and the input back if an ad was still on screen.
    void OnDestroy() override;

    /// TestAds, then initialises the ad network; when it is ready, the interstitial and rewarded loads.
    void LoadAdService();
    /// Takes the four identifiers from the test set (isTest) or the deploy set.
    void TestAds();

    void CreateBannerView();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyAd();
    void ListenToAdEvents();
    void CreateBannerRectView();
    void LoadRectBanner();
    void ShowRectBanner();
    void HideRectBanner();
    void DestroyRectAd();
    void RectListenToAdEvents();

    void LoadInterstitialAd();
    void ShowInterstitialAd();
    /// Attaches the logging handlers to an interstitial.
    void RegisterEventHandlers(InterstitialAd& ad);
    /// Attaches the reload handler to an interstitial: closed or failed → reload, disarm, loop again.
    void RegisterReloadHandler(InterstitialAd& ad);
    /// Starts the loop routine (a later start replaces a waiting one).
    void StartLoopInterstitialAd();

    void LoadRewardedAd();
    void ShowRewardedAd();
    /// Attaches the logging handlers to a rewarded ad.
    void RegisterEventHandlers(RewardedAd& ad);
    /// Attaches the reload handler to a rewarded ad: closed or failed → reload.
    void RegisterReloadHandler(RewardedAd& ad);

    /// The countdown label's text for this many seconds left: "Ad Loading In: 3s".
    static std::string CountdownText(float secondsLeft);

    bool BannerShown() const { return _bannerView && _bannerView->IsShown(); }
    bool RectBannerShown() const { return _bannerRectView && _bannerRectView->IsShown(); }
    bool HoldsBannerView() const { return _bannerView != nullptr; }
    bool HoldsRectBannerView() const { return _bannerRectView != nullptr; }
    bool HoldsInterstitial() const { return _interstitialAd != nullptr; }
    bool HoldsRewarded() const { return _rewardedAd != nullptr; }
    /// True while a full-screen ad holds the time and the input.
    bool FullScreenShowing() const { return frozen; }
    int interstitialShows = 0;  ///< interstitials the manager has asked to show
    int rewardedShows = 0;      ///< rewarded ads the manager has asked to show

private:
    Routine StartInterstitialLoop();
    void GuardFullScreen(FullScreenAd& ad);
    void Freeze();
    void Thaw();
    void Disarm();

    std::string testBannerID, testRectBannerID, testInterstitialID, testRewardedVideoID;
    std::string deployBannerID, deployRectBannerID, deployInterstitialID, deployRewardedVideoID;
    std::unique_ptr<BannerView> _bannerView;
    std::unique_ptr<BannerView> _bannerRectView;
    std::shared_ptr<InterstitialAd> _interstitialAd;
    std::shared_ptr<RewardedAd> _rewardedAd;
    RoutineHandle loopRoutine;
    bool frozen = false;
    float scaleBefore = 1.0f;

public:
    AdsManager();
};
