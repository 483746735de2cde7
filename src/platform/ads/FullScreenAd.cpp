/*
 * Starts full-screen loads and passes a loaded ad's calls to the current network by id, until
 * Destroy sets the flag that stops them. The path begins in LoadOnNetwork, whose answer gives the
 * caller the id and events to build the ad object from.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdService.h"

FullScreenAd::FullScreenAd(int adId, std::shared_ptr<AdEvents> e) : events(std::move(e)), id(adId) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

bool FullScreenAd::CanShowAd() const { return !destroyed && AdService::Current().network().CanShow(id); }

void FullScreenAd::Destroy()
{
    if (destroyed) return;
    destroyed = true;
    if (Scene* s = Scene::CurrentOrNull()) AdService::Of(*s).network().DestroyFullScreen(id);
}

ResponseInfo FullScreenAd::GetResponseInfo() const
{
    return destroyed ? ResponseInfo{} : AdService::Current().network().FullScreenResponse(id);
}

void FullScreenAd::ShowOnNetwork(std::function<void(const Reward&)> reward)
{
    if (!destroyed) AdService::Current().network().Show(id, std::move(reward));
}

void FullScreenAd::LoadOnNetwork(
    AdFormat format, const std::string& adUnitId,
    std::function<void(int id, std::shared_ptr<AdEvents>, const std::optional<AdError>&)> made)
{
    // Made before the request, so the network and the future ad object share one set of events;
    // the callback holds it until the answer.
    auto events = std::make_shared<AdEvents>();
    AdService::Current().network().LoadFullScreen(
        format, adUnitId, events,
        [events, made = std::move(made)](int ad, const ResponseInfo&, const std::optional<AdError>& error) {
            made(ad, events, error);
        });
}
