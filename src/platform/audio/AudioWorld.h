#pragma once
#include <vector>

#include "platform/scene/Scene.h"

class AudioSource;
class AudioListener;

/// The scene's side of sound: keeps the enabled sources and listeners and,
/// at the end of every frame, moves spatial voices to their objects, places
/// the ear at the active listener and lets the back end free finished voices.
/// Made by the first source or listener that is enabled.
class AudioWorld : public SceneService
{
public:
    explicit AudioWorld(Scene& scene);

    /// Keeps an enabled source for the end-of-frame work (sources call this when enabled).
    void Add(AudioSource& source);
    /// Forgets a source (when it is disabled or destroyed).
    void Remove(AudioSource& source);
    /// Queues an enabled listener; the earliest queued one is the ear.
    void Add(AudioListener& listener);
    /// Takes a listener out of the queue.
    void Remove(AudioListener& listener);
    /// The listener in use: the earliest enabled one still enabled, or nullptr.
    AudioListener* listener() const { return listeners.empty() ? nullptr : listeners.front(); }
    /// Number of enabled sources.
    size_t sourceCount() const { return sources.size(); }
    /// The end-of-frame work (also callable directly).
    void Sync();

private:
    Scene& owner;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};
