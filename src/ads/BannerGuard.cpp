/*
 * Pairs hiding with showing through one flag, so a banner that was already hidden stays hidden
 * afterwards.
 */
#include "ads/BannerGuard.h"

#include "ads/AdsManager.h"

void BannerGuard::OnEnable()
{
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads || !ads->BannerShown()) return;
    ads->HideBanner();
    hidBanner = true;
}

void BannerGuard::OnDisable()
{
    if (!hidBanner) return;
    hidBanner = false;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}
