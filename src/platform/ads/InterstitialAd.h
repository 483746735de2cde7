#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/FullScreenAd.h"

/// A full-screen ad shown between moments of play.
class InterstitialAd : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
    /// Asks the current scene's network for an interstitial; `callback` runs
    /// on the main thread with the ad, or with no ad and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    /// Shows the ad: later its content opens, then closes, or fails to open.
    void Show();

    InterstitialAd(int id, std::shared_ptr<AdEvents> events) : FullScreenAd(id, std::move(events)) {}
};
