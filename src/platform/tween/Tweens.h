#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

class Transform;
class SceneObject;
class Component;
class Object;
class CanvasGroup;
class Image;
class Text;

/// The tween library: each call starts a tween from the target's current
/// value (read now) to the given end value over `duration` game seconds, with
/// the ease Ease::OutQuad unless the handle sets another, and returns its
/// handle. The tweens run in the scene's FramePhase::Tweens hook on game time
/// (see TweenRunner): a time scale of 0 stands them still, and a tween whose
/// target is destroyed ends quietly without its callback.
///
/// Replacement rule: a new tween on a property of a target kills the older
/// tweens on that target that write any of the same property, quietly (no
/// jump to their end value, no callback); the newest one wins. Position
/// counts per axis: a whole-vector move or a jump writes x, y and z, a
/// single-axis move and MoveY write one axis, so moves on different axes run
/// side by side. Transform tweens belong to the target's SceneObject; fades
/// and fills to their component. Generic value tweens (Float) never replace
/// and are never replaced.
class Tweens
{
public:
    /// Moves the local position to `to` (parent units).
    static Tween LocalMove(Transform& t, glm::vec3 to, float duration);
    /// Moves one local axis (0 = x, 1 = y, 2 = z) to `to`; the other axes are left alone.
    static Tween LocalMoveAxis(Transform& t, int axis, float to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration) { return LocalMoveAxis(t, 0, to, duration); }
    static Tween LocalMoveY(Transform& t, float to, float duration) { return LocalMoveAxis(t, 1, to, duration); }
    static Tween LocalMoveZ(Transform& t, float to, float duration) { return LocalMoveAxis(t, 2, to, duration); }
    /// Moves the world height (world y, metres) to `to`; world x and z are left alone.
    static Tween MoveY(Transform& t, float to, float duration);

    /// Rotates the local rotation to the Euler angles `degrees` (pitch x, yaw y,
    /// roll z), each axis the short way round from the current local Euler
    /// angles (350° to 10° goes forward through 0, 20° in all), starting from
    /// whichever of the two Euler spellings of the current rotation is nearer
    /// the target (so a pitch of 120° turns back to 0° about x alone).
    static Tween LocalRotate(Transform& t, glm::vec3 degrees, float duration);

    /// Scales the local scale to `to`.
    static Tween Scale(Transform& t, glm::vec3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

    /// Jumps the local position to `to` in `jumps` hops of `height` (parent
    /// units, along the parent's y axis). The ground track follows the ease; each hop is
    /// a parabola over an equal share of the linear time, peaking at `height`
    /// halfway through it. Ends exactly at `to`.
    static Tween LocalJump(Transform& t, glm::vec3 to, float height, int jumps, float duration);
    /// The same in world space (world position, hops along world up).
    static Tween Jump(Transform& t, glm::vec3 to, float height, int jumps, float duration);

    /// Fades a canvas group's alpha to `to` (0..1).
    static Tween Fade(CanvasGroup& g, float to, float duration);
    /// Fades an image's colour alpha to `to`.
    static Tween Fade(Image& img, float to, float duration);
    /// Fades a text's colour alpha to `to`.
    static Tween Fade(Text& txt, float to, float duration);
    /// Tweens an image's fill amount to `to` (0..1).
    static Tween FillAmount(Image& img, float to, float duration);

    /// A generic value from `from` to `to`, handed to `setter` every frame;
    /// it belongs to `owner` (ends with it, killed by KillTweens(owner)).
    static Tween Float(Component& owner, float from, float to, float duration, std::function<void(float)> setter);
    static Tween Float(SceneObject& owner, float from, float to, float duration, std::function<void(float)> setter);

    /// Ends every tween on a target (a Transform's tweens belong to its
    /// object); with `complete` each jumps to its end value and runs its
    /// callback. Returns how many tweens were ended.
    static int KillTweens(Transform& t, bool complete = false);
    static int KillTweens(SceneObject& obj, bool complete = false);
    static int KillTweens(Component& c, bool complete = false);
    /// Running tweens on a target.
    static int CountTweens(Transform& t);
    static int CountTweens(SceneObject& obj);
    static int CountTweens(Component& c);
};
