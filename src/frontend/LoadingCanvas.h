#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class LoadingScript;

/// Runs the loading screen's fill once more after a wait from its first
/// frame, so a fill slowed by the first frames' work still ends smoothly.
class LoadingCanvas : public Component
{
public:
    float startLoadingTime = 0.0f;  ///< game seconds before the fill is run again
    Ref<LoadingScript> loadingScript;

    /// Starts LoadingStart.
    void OnStart() override;
    /// Waits startLoadingTime game seconds, then StartLoading on loadingScript.
    Routine LoadingStart();
};
