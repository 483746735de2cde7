#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/FullScreenAd.h"

/// A full-screen ad that earns the player a reward once it has played.
class RewardedAd : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    /// Asks the current scene's network for a rewarded ad; `callback` runs
    /// on the main thread with the ad, or with no ad and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    /// Shows the ad; `onReward` receives the reward's type and amount once it
    /// is earned, then the content closes (or it fails to open).
    void Show(std::function<void(const Reward&)> onReward);

    RewardedAd(int id, std::shared_ptr<AdEvents> events) : FullScreenAd(id, std::move(events)) {}
};
