#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenState.h"

/// The scene's tween clock (a scene service made on the first tween). Every
/// frame, in the FramePhase::Tweens hook, it advances each running tween by
/// the frame's game time (Clock::deltaTime, so a time scale of 0 stands them
/// still), writes the new values, and ends tweens that finished. A tween whose
/// target has been destroyed (or marked for destruction) ends quietly, without
/// its callback. Tweens made during the hook start moving on the next frame.
class TweenRunner : public SceneService
{
public:
    explicit TweenRunner(Scene& scene);

    /// Adds a tween: first kills (quietly) the running tweens of the same key whose properties overlap.
    Tween Add(std::shared_ptr<TweenState> state);
    /// Ends every tween of `key`; with `complete`, each jumps to its final value and runs its callback.
    /// Returns how many were ended.
    int KillAll(const Object& key, bool complete);
    /// Running tweens of `key`.
    int CountOf(const Object& key) const;
    /// Running tweens in the scene.
    int ActiveCount() const;

    /// Advances every tween by `seconds` of game time (the frame hook calls it).
    void Advance(double seconds);
    /// Ends one tween (used by Tween::Kill).
    static void Finish(TweenState& s, bool complete);

private:
    static bool TargetGone(const TweenState& s);
    static void ApplyFinal(TweenState& s);
    Scene& scene;
    std::vector<std::shared_ptr<TweenState>> tweens;
    int nextId = 1;
};
