/*
 * Forwards banner calls to the current scene's network under the id that the constructor got from
 * it. The destroyed flag ends this forwarding: after Destroy, actions do nothing and queries give
 * false or an empty response.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdService.h"

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position, glm::vec2 customPoints)
    : adSize(size)
{
    id = AdService::Current().network().CreateBannerView(adUnitId, size, position, customPoints, events);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&)
{
    if (!destroyed) AdService::Current().network().LoadBanner(id);
}

void BannerView::Show()
{
    if (!destroyed) AdService::Current().network().SetBannerVisible(id, true);
}

void BannerView::Hide()
{
    if (!destroyed) AdService::Current().network().SetBannerVisible(id, false);
}

void BannerView::Destroy()
{
    if (destroyed) return;
    destroyed = true;
    // The view may be destroyed when no scene is current, and then there is no network to ask.
    if (Scene* s = Scene::CurrentOrNull()) AdService::Of(*s).network().DestroyBannerView(id);
}

bool BannerView::IsShown() const { return !destroyed && AdService::Current().network().IsBannerVisible(id); }

ResponseInfo BannerView::GetResponseInfo() const
{
    return destroyed ? ResponseInfo{} : AdService::Current().network().BannerResponse(id);
}
