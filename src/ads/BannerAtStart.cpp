/*
 * Waits in a routine and looks up the ads manager only after the wait.
 */
#include "ads/BannerAtStart.h"

#include "ads/AdsManager.h"

void BannerAtStart::OnStart() { StartRoutine(ShowAfterDelay()); }

Routine BannerAtStart::ShowAfterDelay()
{
    co_await WaitSeconds(delay);
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}
