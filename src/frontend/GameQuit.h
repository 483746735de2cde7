#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Transform;

/// The quit panel: pops in when shown, and either quits the application or
/// shrinks away.
class GameQuit : public Component
{
public:
    float tweenDuration = 0.25f;  ///< game seconds of the pop-in and the shrink
    Ref<SceneObject> innerPanel;  ///< the visible box; starts at scale 0

    /// HideBanner and ShowInterstitialAd (when an ads manager is present), then scales innerPanel to 1.
    void OnEnable() override;
    /// Delivers the application pause first, so everything is saved, then quits the application.
    void QuitGame();
    /// ShowBanner at once; scales innerPanel to 0, then deactivates the panel.
    void DeclineQuitGame();
};
