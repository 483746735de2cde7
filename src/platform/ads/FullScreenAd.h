#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

/// What an interstitial and a rewarded ad share: the loaded ad's id on the
/// network, its events, CanShowAd, Destroy and the response.
class FullScreenAd
{
    // First: the event references below are bound to it.
    std::shared_ptr<AdEvents> events;

public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// True when the ad may be shown now (loaded, not shown yet, not destroyed,
    /// and no other full-screen ad on screen).
    bool CanShowAd() const;
    /// Forgets the ad on the network; later calls do nothing.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    /// What filled the request.
    ResponseInfo GetResponseInfo() const;

    AdEvent<const AdValue&>& OnAdPaid = events->onAdPaid;
    AdEvent<>& OnAdImpressionRecorded = events->onAdImpressionRecorded;
    AdEvent<>& OnAdClicked = events->onAdClicked;
    AdEvent<>& OnAdFullScreenContentOpened = events->onAdFullScreenContentOpened;
    AdEvent<>& OnAdFullScreenContentClosed = events->onAdFullScreenContentClosed;
    AdEvent<const AdError&>& OnAdFullScreenContentFailed = events->onAdFullScreenContentFailed;

protected:
    FullScreenAd(int id, std::shared_ptr<AdEvents> events);
    void ShowOnNetwork(std::function<void(const Reward&)> reward);
    /// Asks the current network for an ad; `made` turns the answer into the caller's ad object.
    static void LoadOnNetwork(AdFormat format, const std::string& adUnitId,
                              std::function<void(int id, std::shared_ptr<AdEvents>, const std::optional<AdError>&)> made);

private:
    int id = 0;
    bool destroyed = false;
};
