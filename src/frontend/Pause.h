#pragma once
#include "platform/scene/Component.h"

/// The pause panel's controller: while its object is active the game's time
/// stands still (time scale 0: the clock, routines, physics, pedestrians and
/// tweens on game time) and the medium rectangle replaces the banner.
/// Closing always puts the time scale back to exactly 1. It delivers nothing
/// of the application pause: saving stays with that.
class Pause : public Component
{
public:
    /// Time scale 0, then ShowInterstitialAd, HideBanner, ShowRectBanner (when an ads manager is present).
    void OnEnable() override;
    /// Time scale 1, then HideRectBanner, ShowBanner (when an ads manager is present).
    void OnDisable() override;
};
