/*
 * Registers an enabled listener with the scene's audio world and takes it out again when it is
 * disabled or destroyed.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioWorld.h"
#include "platform/scene/Scene.h"

void AudioListener::OnEnable()
{
    AudioWorld& w = scene().Service<AudioWorld>();
    w.Add(*this);
    // Another listener may already be in use. If this one is chosen, the ear is placed now rather
    // than at the end of the frame.
    if (w.listener() == this)
    {
        const Transform& t = transform();
        AudioSystem::Backend().SetListener(t.position(), t.forward(), t.up());
    }
}

void AudioListener::OnDisable()
{
    // The audio world may be absent here, and then there is nothing to leave.
    if (auto* w = scene().FindService<AudioWorld>()) w->Remove(*this);
}

void AudioListener::OnDestroy()
{
    if (auto* w = scene().FindService<AudioWorld>()) w->Remove(*this);
}

void AudioListener::OnPause(bool paused) { AudioSystem::Backend().SetPaused(paused); }
