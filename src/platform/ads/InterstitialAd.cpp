/*
 * Wraps the network's answer to an interstitial load in an ad object that shares the load's
 * events, or passes on an error.
 */
#include "platform/ads/InterstitialAd.h"

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback)
{
    LoadOnNetwork(AdFormat::Interstitial, adUnitId,
                  [callback = std::move(callback)](int id, std::shared_ptr<AdEvents> events,
                                                   const std::optional<AdError>& error) {
                      // An id of 0 counts as a failure even without an error, so the callback gets
                      // either an ad or an error.
                      if (error || id == 0)
                          callback(nullptr, error ? error : std::optional<AdError>(AdError{0, "ads", "No ad."}));
                      else
                          callback(std::make_shared<InterstitialAd>(id, std::move(events)), std::nullopt);
                  });
}

void InterstitialAd::Show() { ShowOnNetwork(nullptr); }
