/*
 * Builds tweens for transforms, canvas groups, images, texts and plain values. A maker fills a
 * TweenState through MakeState, adds an apply function that writes the blended value, and hands it
 * to the scene's TweenRunner through Start; nothing is written until the runner next advances.
 * Transform tweens are keyed by the scene object, the others by the component or owner passed in,
 * and KillTweens and CountTweens match on that key.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>

#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace
{
// Both the lifetime check and replacement go by `key`, while `obj` serves only the
// marked-for-destruction test. A fade therefore ends when its component goes, even if the scene
// object stays.
std::shared_ptr<TweenState> MakeState(SceneObject& obj, Object& key, TweenProperty prop, float duration)
{
    auto s = std::make_shared<TweenState>();
    s->target = Ref<Object>(&key);
    s->targetObject = &obj;
    s->key = &key;
    s->properties = static_cast<uint32_t>(prop);
    s->duration = duration;
    return s;
}

Tween Start(SceneObject& obj, std::shared_ptr<TweenState> s) { return obj.scene().Service<TweenRunner>().Add(std::move(s)); }

float Lerp(float a, float b, float e) { return a + (b - a) * e; }

// Height share of a hop sequence at linear progress `linear`: a unit parabola
// over each of `jumps` equal slices of time.
float HopShare(float linear, int jumps)
{
    // With two jumps, linear 0.25 gives p = 0.5 and the full height 1, linear 0.5 gives p = 1 and
    // f = 0, back on the ground, and linear 0.75 peaks again.
    float p = linear * static_cast<float>(jumps);
    float f = p - std::floor(p);
    if (linear >= 1.0f) f = 0.0f;
    return 4.0f * f * (1.0f - f);
}

TweenRunner* RunnerOf(SceneObject& obj) { return obj.scene().FindService<TweenRunner>(); }
}

Tween Tweens::LocalMove(Transform& t, glm::vec3 to, float duration)
{
    SceneObject& obj = t.gameObject();
    auto s = MakeState(obj, obj, TweenProperty::Position, duration);
    // Read before Start, which stops an overlapping older tween without moving it, so the new one
    // carries on from where that one was.
    glm::vec3 from = t.localPosition();
    Transform* tr = &t;
    s->apply = [tr, from, to](float e, float) { tr->SetLocalPosition(glm::mix(from, to, e)); };
    return Start(obj, s);
}

Tween Tweens::LocalMoveAxis(Transform& t, int axis, float to, float duration)
{
    axis = std::clamp(axis, 0, 2);
    SceneObject& obj = t.gameObject();
    // Shifts the X bit to the chosen axis: axis 1 gives 1 << 1, PositionY. Tweens on different
    // axes thus don't replace each other, while a whole-position tween replaces them all.
    auto prop = static_cast<TweenProperty>(static_cast<uint32_t>(TweenProperty::PositionX) << axis);
    auto s = MakeState(obj, obj, prop, duration);
    float from = t.localPosition()[axis];
    Transform* tr = &t;
    s->apply = [tr, axis, from, to](float e, float) {
        glm::vec3 p = tr->localPosition();
        p[axis] = Lerp(from, to, e);
        tr->SetLocalPosition(p);
    };
    return Start(obj, s);
}

Tween Tweens::MoveY(Transform& t, float to, float duration)
{
    SceneObject& obj = t.gameObject();
    // Works on world height but uses the same bit as LocalMoveAxis on axis 1, so either one
    // replaces the other on the same object.
    auto s = MakeState(obj, obj, TweenProperty::PositionY, duration);
    float from = t.position().y;
    Transform* tr = &t;
    s->apply = [tr, from, to](float e, float) {
        glm::vec3 p = tr->position();
        p.y = Lerp(from, to, e);
        tr->SetPosition(p);
    };
    return Start(obj, s);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 degrees, float duration)
{
    SceneObject& obj = t.gameObject();
    auto s = MakeState(obj, obj, TweenProperty::Rotation, duration);
    // Every orientation has two spellings in Euler angles, (x, y, z) and
    // (180 - x, y + 180, z + 180), and the transform reads back the one with
    // pitch within ±90°. Start from the spelling nearer the target, so that a
    // hinge opened past 90° (a carton flap at 120°) turns back about its own
    // axis instead of swinging through yaw and roll on the way.
    auto delta = [&degrees](const glm::vec3& a) {
        return glm::vec3{EulerMath::DeltaAngle(a.x, degrees.x), EulerMath::DeltaAngle(a.y, degrees.y),
                         EulerMath::DeltaAngle(a.z, degrees.z)};
    };
    auto gap = [](const glm::vec3& d) { return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z); };
    glm::vec3 from = t.localEulerAngles();
    // A flap at x = 120 that reads back as (60, 180, 180) gives (120, 360, 360) here, which is x =
    // 120 with whole turns in the other two.
    const glm::vec3 other{180.0f - from.x, from.y + 180.0f, from.z + 180.0f};
    // The small margin keeps the spelling that was read back when both are about equally near, so
    // rounding noise doesn't decide a tie.
    if (gap(delta(other)) + 1e-3f < gap(delta(from))) from = other;
    const glm::vec3 change = delta(from);
    Transform* tr = &t;
    s->apply = [tr, from, change](float e, float) { tr->SetLocalEulerAngles(from + change * e); };
    return Start(obj, s);
}

Tween Tweens::Scale(Transform& t, glm::vec3 to, float duration)
{
    SceneObject& obj = t.gameObject();
    auto s = MakeState(obj, obj, TweenProperty::Scale, duration);
    glm::vec3 from = t.localScale();
    Transform* tr = &t;
    s->apply = [tr, from, to](float e, float) { tr->SetLocalScale(glm::mix(from, to, e)); };
    return Start(obj, s);
}

Tween Tweens::LocalJump(Transform& t, glm::vec3 to, float height, int jumps, float duration)
{
    SceneObject& obj = t.gameObject();
    auto s = MakeState(obj, obj, TweenProperty::Position, duration);
    glm::vec3 from = t.localPosition();
    int n = std::max(1, jumps);
    Transform* tr = &t;
    s->apply = [tr, from, to, height, n](float e, float linear) {
        glm::vec3 p = glm::mix(from, to, e);
        // The height follows linear time while the path follows the ease, so the hops stay evenly
        // spaced in time under any curve. It is added to the blended y, so a jump may end higher
        // or lower than it began.
        p.y += height * HopShare(linear, n);
        tr->SetLocalPosition(p);
    };
    return Start(obj, s);
}

Tween Tweens::Jump(Transform& t, glm::vec3 to, float height, int jumps, float duration)
{
    SceneObject& obj = t.gameObject();
    auto s = MakeState(obj, obj, TweenProperty::Position, duration);
    glm::vec3 from = t.position();
    int n = std::max(1, jumps);
    Transform* tr = &t;
    s->apply = [tr, from, to, height, n](float e, float linear) {
        glm::vec3 p = glm::mix(from, to, e);
        p.y += height * HopShare(linear, n);
        tr->SetPosition(p);
    };
    return Start(obj, s);
}

Tween Tweens::Fade(CanvasGroup& g, float to, float duration)
{
    auto s = MakeState(g.gameObject(), g, TweenProperty::Alpha, duration);
    float from = g.alpha;
    CanvasGroup* gp = &g;
    s->apply = [gp, from, to](float e, float) { gp->alpha = Lerp(from, to, e); };
    return Start(g.gameObject(), s);
}

Tween Tweens::Fade(Image& img, float to, float duration)
{
    auto s = MakeState(img.gameObject(), img, TweenProperty::Alpha, duration);
    float from = img.color.a;
    Image* ip = &img;
    s->apply = [ip, from, to](float e, float) { ip->color.a = Lerp(from, to, e); };
    return Start(img.gameObject(), s);
}

Tween Tweens::Fade(Text& txt, float to, float duration)
{
    auto s = MakeState(txt.gameObject(), txt, TweenProperty::Alpha, duration);
    float from = txt.color.a;
    Text* tp = &txt;
    s->apply = [tp, from, to](float e, float) { tp->color.a = Lerp(from, to, e); };
    return Start(txt.gameObject(), s);
}

Tween Tweens::FillAmount(Image& img, float to, float duration)
{
    // A separate bit from Alpha, so an image can fade and fill at once.
    auto s = MakeState(img.gameObject(), img, TweenProperty::Fill, duration);
    float from = img.fillAmount;
    Image* ip = &img;
    s->apply = [ip, from, to](float e, float) { ip->fillAmount = Lerp(from, to, e); };
    return Start(img.gameObject(), s);
}

Tween Tweens::Float(Component& owner, float from, float to, float duration, std::function<void(float)> setter)
{
    // With no property bits the runner skips replacement, so several value tweens can run on one
    // owner; KillTweens still finds them by key.
    auto s = MakeState(owner.gameObject(), owner, TweenProperty::None, duration);
    s->apply = [from, to, setter = std::move(setter)](float e, float) {
        if (setter) setter(Lerp(from, to, e));
    };
    return Start(owner.gameObject(), s);
}

Tween Tweens::Float(SceneObject& owner, float from, float to, float duration, std::function<void(float)> setter)
{
    // Keyed by the scene object like the transform tweens, so killing or counting those takes in
    // this one too.
    auto s = MakeState(owner, owner, TweenProperty::None, duration);
    s->apply = [from, to, setter = std::move(setter)](float e, float) {
        if (setter) setter(Lerp(from, to, e));
    };
    return Start(owner, s);
}

int Tweens::KillTweens(Transform& t, bool complete) { return KillTweens(t.gameObject(), complete); }

int Tweens::KillTweens(SceneObject& obj, bool complete)
{
    TweenRunner* r = RunnerOf(obj);
    // KillAll walks a copy of the list, so completion callbacks may start new tweens, which this
    // call doesn't end.
    return r ? r->KillAll(obj, complete) : 0;
}

int Tweens::KillTweens(Component& c, bool complete)
{
    TweenRunner* r = RunnerOf(c.gameObject());
    return r ? r->KillAll(c, complete) : 0;
}

int Tweens::CountTweens(Transform& t) { return CountTweens(t.gameObject()); }

int Tweens::CountTweens(SceneObject& obj)
{
    TweenRunner* r = RunnerOf(obj);
    // Ended tweens can stay in the runner's list until its next advance; CountOf leaves them out.
    return r ? r->CountOf(obj) : 0;
}

int Tweens::CountTweens(Component& c)
{
    TweenRunner* r = RunnerOf(c.gameObject());
    return r ? r->CountOf(c) : 0;
}
