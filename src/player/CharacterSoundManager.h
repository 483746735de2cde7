#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

class FPS_Movement;
class AudioSource;

/// Footsteps while the player walks, chosen by the surface tag under the player.
class CharacterSoundManager : public Component
{
public:
    Ref<FPS_Movement> fpsMovement;
    Ref<AudioSource> source;
    bool isSprinting = false;
    float baseStepSpeed = 0.5f;    ///< seconds between steps at full walking speed
    float sprintStepSpeed = 0.3f;  ///< seconds between steps at full sprinting speed
    float maxDistance = 2.0f;      ///< length of the downward surface probe, metres
    float footStepTimer = 0.0f;    ///< time left to the next step
    std::vector<ClipPtr> grassStep;
    std::vector<ClipPtr> indoorStep;
    LayerMask surfaceLayers = LayerMask::Everything();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void IsSprint(bool sprint) { isSprinting = sprint; }
    /// Plays the footstep for a surface tag (a random clip of its set), or logs the silent cases.
    void PlayFootstep(const std::string& surfaceTag);
};
