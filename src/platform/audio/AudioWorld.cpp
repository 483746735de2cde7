/*
 * Does a scene's sound work once per frame from an end-of-frame hook. Sources and listeners are
 * held as bare pointers, so they must be removed before they die. Each pass places the ear if
 * there is a listener, syncs the sources, then has the back end collect at scene time.
 */
#include "platform/audio/AudioWorld.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

AudioWorld::AudioWorld(Scene& scene) : owner(scene)
{
    scene.AddFrameHook(FramePhase::EndOfFrame, [this] { Sync(); });
}

void AudioWorld::Add(AudioSource& s)
{
    if (std::find(sources.begin(), sources.end(), &s) == sources.end()) sources.push_back(&s);
}

void AudioWorld::Remove(AudioSource& s) { std::erase(sources, &s); }

void AudioWorld::Add(AudioListener& l)
{
    // Adding a queued listener again keeps its place.
    if (std::find(listeners.begin(), listeners.end(), &l) == listeners.end()) listeners.push_back(&l);
}

void AudioWorld::Remove(AudioListener& l) { std::erase(listeners, &l); }

void AudioWorld::Sync()
{
    AudioBackend& backend = AudioSystem::Backend();
    if (AudioListener* l = listener())
    {
        const Transform& t = l->transform();
        backend.SetListener(t.position(), t.forward(), t.up());
    }
    for (AudioSource* s : sources) s->SyncVoices();
    backend.Collect(owner.clock.time);
}
