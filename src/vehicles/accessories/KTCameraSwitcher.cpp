/*
 * Keeps one camera and its listener current and steps through the input controller's list,
 * wrapping at the end.
 */
#include "vehicles/accessories/KTCameraSwitcher.h"

#include "platform/audio/AudioListener.h"
#include "platform/input/TouchControls.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "vehicles/KTInputController.h"

void KTCameraSwitcher::Use(int index)
{
    currentIndex = index;
    // Cleared first, so without a controller or with an index past the list no camera stays
    // current.
    currentCamera = Ref<VirtualCamera>();
    currentAudioListener = Ref<AudioListener>();
    KTInputController* input = inputController.Get();
    if (!input || index >= static_cast<int>(input->cameras.size())) return;
    currentCamera = input->cameras[static_cast<size_t>(index)];
    if (VirtualCamera* cam = currentCamera.Get())
    {
        cam->SetEnabled(true);
        currentAudioListener = cam->GetComponent<AudioListener>();
        if (AudioListener* ear = currentAudioListener.Get()) ear->SetEnabled(true);
    }
}

void KTCameraSwitcher::OnStart() { Use(0); }

void KTCameraSwitcher::OnUpdate()
{
    if (TouchControls::Of(scene()).GetButtonDown(kSwitchKey)) SwitchCamera();
}

void KTCameraSwitcher::SwitchCamera()
{
    KTInputController* input = inputController.Get();
    if (!input || input->cameras.empty()) return;
    // The old pair has to go off before Use, which overwrites both references.
    if (VirtualCamera* cam = currentCamera.Get()) cam->SetEnabled(false);
    if (AudioListener* ear = currentAudioListener.Get()) ear->SetEnabled(false);
    // With three cameras, index 2 goes on to 0; the empty list was turned away above, as % 0 is
    // undefined.
    Use((currentIndex + 1) % static_cast<int>(input->cameras.size()));
}
