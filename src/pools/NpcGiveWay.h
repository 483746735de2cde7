#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

class SplineAnimate;

/// Keeps a walking pedestrian from stepping into someone: while anything on
/// a `blockers` layer stands within `reach` metres ahead of it (a sphere of
/// `radius` at chest height), it waits on its path, and walks on once the way
/// is clear.
class NpcGiveWay : public Component
{
public:
    Ref<SplineAnimate> walk;
    LayerMask blockers;
    float reach = 0.9f;    ///< metres ahead of the pedestrian's feet
    float radius = 0.45f;  ///< metres
    float height = 1.0f;   ///< metres above the feet

    /// Holds or releases the walk.
    void OnUpdate() override;
};
