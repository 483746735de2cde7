#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class CanvasGroup;
class SceneObject;

/// The start panel: waits, brings up the banner and fades out, waits again,
/// and only then switches on the tutorial system and the order manager, so
/// that neither begins while the start screen shows.
class StartPanel : public Component
{
public:
    float fadeDuration = 1.0f;        ///< game seconds of the fade-out
    float waitDuration = 1.5f;        ///< game seconds of each of the two waits
    Ref<CanvasGroup> canvasGroup;     ///< the panel's group whose alpha is faded
    Ref<SceneObject> tutorialSystem;  ///< switched on at the end
    Ref<SceneObject> orderManager;    ///< switched on at the end
    bool finished = false;            ///< the second wait has ended

    /// Starts StartFade.
    void OnCreate() override;
    /// Wait; ShowBanner and start the fade (not waited for); wait; switch the
    /// tutorial system and the order manager on and this panel off.
    Routine StartFade();
};
