#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;
class SplineAnimate;

/// One pooled pedestrian: at each release it shows one of its character
/// models, picked at random, and walks its path through the spline animation;
/// when the walk is completed it hides the model and switches itself off,
/// which gives it back to the pool.
class NpcController : public Component
{
public:
    int npcID = 0;                              ///< index of the model shown on this walk
    std::vector<Ref<SceneObject>> characters;   ///< the alternative models, hidden while not in use
    Ref<SplineAnimate> splineAnimate;           ///< moves the pedestrian and reports completion

    /// Subscribes to the walk's completion, shows a newly drawn model and starts the walk.
    void OnEnable() override;
    /// Unsubscribes from the walk's completion.
    void OnDisable() override;
    /// Draws a model index (0 up to the number of characters, not included), stores and returns it.
    int GetNpcID();
    /// The walk is over: hides the model and switches the pedestrian off.
    void OnCompleted();
};
