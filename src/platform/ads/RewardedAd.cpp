/*
 * Loads a rewarded ad and shows it with a reward callback, turning the network's id and events
 * into an object the caller owns.
 */
#include "platform/ads/RewardedAd.h"

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback)
{
    LoadOnNetwork(AdFormat::Rewarded, adUnitId,
                  [callback = std::move(callback)](int id, std::shared_ptr<AdEvents> events,
                                                   const std::optional<AdError>& error) {
                      if (error || id == 0)
                          callback(nullptr, error ? error : std::optional<AdError>(AdError{0, "ads", "No ad."}));
                      else
                          callback(std::make_shared<RewardedAd>(id, std::move(events)), std::nullopt);
                  });
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) { ShowOnNetwork(std::move(onReward)); }
