#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// Shows the on-screen touch controls only to a player who touches: its
/// targets (each given a CanvasGroup) are transparent until a touch begins,
/// and turn transparent again after `hideAfterSeconds` of keyboard, mouse or
/// controller play without a touch. Hidden controls still answer a press, so
/// the first touch on the stick both shows it and moves the player.
class TouchControlsReveal : public Component
{
public:
    /// Shown from the start (a touch-first device) or only after a first touch (a desktop).
    bool startShown = false;
    /// Real seconds of other input, with no touch, after which the controls hide again.
    float hideAfterSeconds = 10.0f;

    /// Adds an object to show and hide (a CanvasGroup is added to it when it has none).
    void AddTarget(SceneObject& target);
    /// True while the controls are shown.
    bool shown() const { return isShown; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply();

    std::vector<Ref<SceneObject>> targets;
    bool isShown = false;
    bool started = false;
    float otherPlay = 0.0f;
};
