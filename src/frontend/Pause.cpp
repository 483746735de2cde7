/*
 * Stops game time while the panel is enabled and swaps the banners. The time scale is set outside
 * the ads check, so pausing works without an ads manager.
 */
#include "frontend/Pause.h"

#include "ads/AdsManager.h"
#include "platform/scene/Time.h"

void Pause::OnEnable()
{
    Time::SetTimeScale(0.0f);
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->ShowInterstitialAd();
        ads->HideBanner();
        ads->ShowRectBanner();
    }
}

void Pause::OnDisable()
{
    Time::SetTimeScale(1.0f);
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->HideRectBanner();
        ads->ShowBanner();
    }
}
