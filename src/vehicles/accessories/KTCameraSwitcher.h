#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioListener;
class KTInputController;
class VirtualCamera;

/// Cycles through the input controller's vehicle cameras: one is on at a
/// time, with the audio listener on its object. Its scene button and key
/// move on to the next, after the last back to the first.
class KTCameraSwitcher : public Component
{
public:
    /// The named button of the touch-control package that the key feeds (see GameKeys).
    static constexpr std::string_view kSwitchKey = "SwitchCamera";

    Ref<KTInputController> inputController;

    /// Switches the first camera on.
    void OnStart() override;
    /// Every frame: the key switches to the next camera.
    void OnUpdate() override;
    /// The next camera in the list (for a scene button).
    void SwitchCamera();

    VirtualCamera* current() const { return currentCamera.Get(); }
    int index() const { return currentIndex; }

private:
    void Use(int index);

    Ref<VirtualCamera> currentCamera;
    Ref<AudioListener> currentAudioListener;
    int currentIndex = 0;
};
