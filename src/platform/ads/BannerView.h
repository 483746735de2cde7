#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

/// A banner view of the ad network: made hidden and empty; LoadAd asks for an
/// ad (answered by onAdLoaded or onAdLoadFailed), Show and Hide keep the view,
/// Destroy removes it. The events are the view's own.
class BannerView
{
    // First: the event references below are bound to it.
    std::shared_ptr<AdEvents> events = std::make_shared<AdEvents>();

public:
    /// Makes the view on the current scene's network.
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position, glm::vec2 customPoints = {0, 0});
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Sends an ad request.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Removes the view from the network; later calls do nothing.
    void Destroy();
    /// True while the view is shown.
    bool IsShown() const;
    bool IsDestroyed() const { return destroyed; }
    /// What filled the last request (empty text when none has).
    ResponseInfo GetResponseInfo() const;
    AdSize size() const { return adSize; }

    AdEvent<>& OnBannerAdLoaded = events->onAdLoaded;
    AdEvent<const AdError&>& OnBannerAdLoadFailed = events->onAdLoadFailed;
    AdEvent<const AdValue&>& OnAdPaid = events->onAdPaid;
    AdEvent<>& OnAdImpressionRecorded = events->onAdImpressionRecorded;
    AdEvent<>& OnAdClicked = events->onAdClicked;
    AdEvent<>& OnAdFullScreenContentOpened = events->onAdFullScreenContentOpened;
    AdEvent<>& OnAdFullScreenContentClosed = events->onAdFullScreenContentClosed;

private:
    AdSize adSize;
    int id = 0;
    bool destroyed = false;
};
