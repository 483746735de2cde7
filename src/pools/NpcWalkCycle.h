#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SplineAnimate;
class SceneObject;

/// Swings a pedestrian model's arms and legs in step with its walk: the legs
/// swing opposite each other, each arm opposite its own side's leg, one full
/// swing every `strideLength` metres walked; standing still, they hang down.
class NpcWalkCycle : public Component
{
public:
    Ref<SplineAnimate> walk;                 ///< the walk whose distance sets the swing
    Ref<SceneObject> leftArm, rightArm;        ///< pivots at the shoulders
    Ref<SceneObject> leftLeg, rightLeg;        ///< pivots at the hips
    float strideLength = 1.4f;               ///< metres walked per full swing (two steps)
    float legSwing = 28.0f;                  ///< degrees either side of hanging down
    float armSwing = 22.0f;                  ///< degrees either side of hanging down

    /// Poses the limbs for the distance walked so far.
    void OnUpdate() override;
};
