/*
 * Hands the start request to the current ad service's network, callback included.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdService.h"

void MobileAds::Initialize(std::function<void()> done) { AdService::Current().network().Initialize(std::move(done)); }
