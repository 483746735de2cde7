/*
 * Turns the distance walked into a sine and sets four limb pitches from it, keeping no state
 * between updates.
 */
#include "pools/NpcWalkCycle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/MathUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/Transform.h"

void NpcWalkCycle::OnUpdate()
{
    const SplineAnimate* w = walk.Get();
    const bool moving = w && w->isPlaying() && !w->hold;
    // With a stride of 1.4, 0.35 metres is a quarter cycle: the sine is 1 and the left leg pitches
    // by 28 degrees.
    const float phase = w && strideLength > 0.0f ? w->distance() / strideLength * glm::two_pi<float>() : 0.0f;
    const float s = moving ? std::sin(phase) : 0.0f;
    // Positive pitch turns the limb's lower end backwards (towards -z).
    auto pose = [](const Ref<SceneObject>& limb, float degrees) {
        if (SceneObject* t = limb.Get()) t->transform.SetLocalRotation(EulerMath::FromEuler({degrees, 0.0f, 0.0f}));
    };
    pose(leftLeg, legSwing * s);
    pose(rightLeg, -legSwing * s);
    pose(leftArm, -armSwing * s);
    pose(rightArm, armSwing * s);
}
