#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

/// Brings up the standard banner once the game has started: `delay` game
/// seconds after its first frame it asks the ads manager (when one is
/// present) to show the banner. It stands where the start screen's first
/// wait will be once that screen exists.
class BannerAtStart : public Component
{
public:
    float delay = 2.0f;  ///< game seconds from the first frame

    /// Starts the wait.
    void OnStart() override;

private:
    Routine ShowAfterDelay();
};
