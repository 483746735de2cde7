#pragma once
#include "platform/scene/Component.h"

/// Group settings for an object and everything below it. Alpha multiplies
/// through nested groups; one group that is not interactable or does not block
/// raycasts makes the whole subtree so. A disabled group has no effect.
class CanvasGroup : public Component
{
public:
    float alpha = 1.0f;           ///< 0..1 opacity multiplier of the subtree
    bool interactable = true;     ///< false: elements below ignore presses (but still cover what is under them)
    bool blocksRaycasts = true;   ///< false: presses pass through the subtree to what lies under it

    /// The product of the enabled groups' alphas at and above `obj` (1 when there are none).
    static float AlphaOf(const SceneObject& obj);
    /// False when an enabled group at or above `obj` is not interactable.
    static bool InteractableOf(const SceneObject& obj);
    /// False when an enabled group at or above `obj` does not block raycasts.
    static bool BlocksRaycastsOf(const SceneObject& obj);
};
