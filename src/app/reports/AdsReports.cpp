// Script reports of advertising.
#include "app/reports/SubsystemReports.h"

#include "ads/AdsManager.h"
#include "platform/ads/AdService.h"

void AddAdsReports(std::vector<ScriptReport>& r)
{
    r.push_back({"ads", 0, "ads", [](Scene& scene, auto&, std::string& e) -> nlohmann::json {
                     // Without the manager the report fails, since most of its values are read
                     // from it; the network supplies just its name and what is on screen.
                     AdsManager* ads = AdsManager::instance.Get();
                     if (!ads)
                     {
                         e = "there is no ads manager";
                         return nlohmann::json();
                     }
                     AdNetwork& network = AdService::Of(scene).network();
                     // The result may be empty, so it is tested before it is dereferenced. Nothing
                     // on screen gives null, and a format other than Interstitial is reported as
                     // rewarded.
                     const auto onScreen = network.OnScreen();
                     // The shows value adds both kinds of ad: 2 interstitials and 1 rewarded ad
                     // give 3. The timeLeft value is the manager's current counter, read without
                     // changing it.
                     return nlohmann::json{
                         {"network", network.Name()},
                         {"banner", ads->BannerShown()},
                         {"rectangle", ads->RectBannerShown()},
                         {"interstitial", ads->HoldsInterstitial()},
                         {"rewarded", ads->HoldsRewarded()},
                         {"loopArmed", ads->interstitialLoaded},
                         {"timeLeft", ads->currentInterstitialLoadDuration},
                         {"shows", ads->interstitialShows + ads->rewardedShows},
                         {"onScreen", !onScreen ? nlohmann::json() :
                                      nlohmann::json(*onScreen == AdFormat::Interstitial ? "interstitial" : "rewarded")},
                     };
                 }});
}
