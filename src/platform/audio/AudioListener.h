#pragma once
#include "platform/scene/Component.h"

/// The ear: the audio world places the back end's listener at this object's
/// world position, facing its forward with its up, at the end of every frame.
/// With several enabled, the earliest enabled one is used. It also carries
/// the application pause to the sound output.
class AudioListener : public Component
{
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Holds every sound while the application is paused; resumes after.
    void OnPause(bool paused) override;
};
