#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;
class SceneObject;

/// The loading screen: fills its progress bar from 0 to 1 over a fixed time
/// (nothing real is measured) and then gives way to the start screen.
class LoadingScript : public Component
{
public:
    Ref<Image> progressBar;                    ///< the bar, shown by its fill amount (0 to 1)
    float progressAnimationMultiplier = 0.25f; ///< game seconds of the fill from 0 to 1 (0 to 3)
    Ref<SceneObject> startScreen;              ///< shown when the fill completes
    int fillsCompleted = 0;                    ///< fills that ran to the end (for reports and tests)

    /// Starts the first fill.
    void OnCreate() override;
    /// Sets the bar to 0 and fills it to 1 over progressAnimationMultiplier
    /// game seconds; at the end deactivates this screen and activates startScreen.
    void StartLoading();
};
