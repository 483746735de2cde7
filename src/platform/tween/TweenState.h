#pragma once
#include <cstdint>
#include <functional>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Easing.h"

class SceneObject;

/// How a looping tween starts each new cycle.
enum class LoopType
{
    Restart,  ///< jumps back to the start value and plays forward again
    Yoyo,     ///< plays forward, then backward (the ease played in reverse), and so on
};

/// The properties a tween writes, as bits: a new tween on a target kills the
/// older tweens of that target whose bits overlap its own.
enum class TweenProperty : uint32_t
{
    None = 0,  ///< generic value tweens: never replaced
    PositionX = 1u << 0,
    PositionY = 1u << 1,
    PositionZ = 1u << 2,
    Position = (1u << 0) | (1u << 1) | (1u << 2),
    Rotation = 1u << 3,
    Scale = 1u << 4,
    Alpha = 1u << 5,  ///< a canvas group's alpha, or an image's / text's colour alpha
    Fill = 1u << 6,
};

/// One running tween, owned by the scene's TweenRunner and read by Tween handles.
struct TweenState
{
    int id = 0;
    Ref<Object> target;                  ///< the object whose death ends the tween quietly
    const SceneObject* targetObject = nullptr;  ///< for the marked-for-destruction test, valid while target lives
    const Object* key = nullptr;         ///< identity used by replacement and KillTweens
    uint32_t properties = 0;
    float duration = 0.0f;               ///< game seconds per cycle
    double elapsed = 0.0;                ///< game seconds since the start
    Ease ease = Ease::OutQuad;
    int loops = 1;                       ///< cycles to play; -1 = endless
    LoopType loopType = LoopType::Restart;
    bool active = true;
    /// Writes the value for an eased share (0 = start value, 1 = end value)
    /// and the linear progress of the current cycle (0..1).
    std::function<void(float eased, float linear)> apply;
    std::function<void()> onComplete;
};
