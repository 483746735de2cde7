#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdTypes.h"

/// One creative the house network serves: drawn by the network itself.
struct HouseCreative
{
    std::string format;  ///< "banner", "rectangle", "interstitial" or "rewarded"
    std::string title;
    std::string body;
};

/// How the house network behaves: its latencies, how often it fills a
/// request and how often a load or a show fails, the close delay of an
/// interstitial, the countdown of a rewarded ad, what an impression pays, the
/// reward, and its creatives. Times are real seconds.
struct HouseAdSettings
{
    double initSeconds = 0.5;        ///< from Initialize to ready
    double loadSeconds = 1.0;        ///< from a request to its answer
    double fillRate = 1.0;           ///< share of answered requests that get an ad (0..1)
    double loadFailureRate = 0.0;    ///< share of requests that fail with a network error (0..1)
    double showFailureRate = 0.0;    ///< share of shows whose content fails to open (0..1)
    double closeDelaySeconds = 3.0;  ///< an interstitial's close control appears after this
    double rewardSeconds = 5.0;      ///< a rewarded ad's countdown before its reward and close
    int64_t paidMicros = 1000;       ///< what one impression pays
    std::string currencyCode = "USD";
    std::string rewardType = "Coins";
    double rewardAmount = 10.0;
    uint32_t seed = 12345;           ///< the network's own draws (fill and failures); not read from the file
    std::vector<HouseCreative> creatives;

    /// Reads the object `json`; false with "<where>: field '...' ..." in `error` on the first fault.
    static bool Parse(const nlohmann::json& json, const std::string& where, HouseAdSettings& out, std::string& error);
};
