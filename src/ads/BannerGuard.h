#pragma once
#include "platform/scene/Component.h"

/// Keeps the banner off a menu that covers the whole view (the shop
/// computer's): while the guarded object is active a banner that was shown is
/// hidden, and it comes back when the object goes. Does nothing when there is
/// no ads manager or no banner on screen.
class BannerGuard : public Component
{
public:
    /// Hides the banner if one is shown, remembering to bring it back.
    void OnEnable() override;
    /// Shows the banner again if this guard hid it.
    void OnDisable() override;

private:
    bool hidBanner = false;
};
