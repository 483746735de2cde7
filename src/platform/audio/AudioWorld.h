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

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    /// The listener in use: the earliest enabled one still enabled, or nullptr.
    AudioListener* listener() const { return listeners.empty() ? nullptr : listeners.front(); }
    size_t sourceCount() const { return sources.size(); }
    /// The end-of-frame work (also callable directly).
    void Sync();

private:
    Scene& owner;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};
