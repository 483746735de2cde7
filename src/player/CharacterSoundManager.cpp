/*
 * Counts down to the next footstep while the player is grounded and moving, then probes the
 * surface below and plays a clip for its tag. The sprint flag arrives through the sprintEffect
 * event and only selects the interval.
 */
#include "player/CharacterSoundManager.h"

#include "core/FPS_Constaints.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "player/FPS_Movement.h"

void CharacterSoundManager::OnEnable() { FPS_Constaints::sprintEffect.Subscribe(this, &CharacterSoundManager::IsSprint); }

void CharacterSoundManager::OnDisable() { FPS_Constaints::sprintEffect.Unsubscribe(this, &CharacterSoundManager::IsSprint); }

void CharacterSoundManager::OnUpdate()
{
    // The timer is left as it is while standing or airborne, so the remainder carries over to the
    // next walk.
    if (!fpsMovement || !fpsMovement->isGrounded || !fpsMovement->isMove) return;
    // Scaled by the share of current speed reached: at half speed a 0.5 s interval lasts 1 s.
    footStepTimer -= Time::deltaTime() * fpsMovement->GetVelocity();
    if (footStepTimer > 0.0f) return;
    RaycastHit hit;
    if (Physics::Raycast(transform().position(), glm::vec3(0.0f, -1.0f, 0.0f), maxDistance, surfaceLayers, hit))
        PlayFootstep(hit.collider->gameObject().tag);
    // Restarted even when the probe hits nothing, so the next probe waits a full interval.
    footStepTimer = isSprinting ? sprintStepSpeed : baseStepSpeed;
}

void CharacterSoundManager::PlayFootstep(const std::string& tag)
{
    // Stays null for tags that are only logged, which ends the method before a clip is picked.
    const std::vector<ClipPtr>* set = nullptr;
    if (tag == "FootSteps/Grass")
        set = &grassStep;
    else if (tag == "FootSteps/Indoors" || tag == "FootSteps/Outdoors")
        set = &indoorStep;
    else if (tag == "FootSteps/Wood")
        Log::Info("Play Wood");
    else if (tag == "FootSteps/Gravel")
        Log::Info("Play Gravel");
    else
        Log::Info("Play Default");
    if (!set || set->empty() || !source) return;
    const ClipPtr& clip = (*set)[static_cast<size_t>(Random::Range(0, static_cast<int>(set->size())))];
    source->PlayOneShot(clip);
}
