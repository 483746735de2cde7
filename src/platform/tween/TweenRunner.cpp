#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"

TweenRunner::TweenRunner(Scene& s) : scene(s)
{
    scene.AddFrameHook(FramePhase::Tweens, [this] { Advance(scene.clock.deltaTime); });
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> state)
{
    state->id = nextId++;
    if (state->properties != 0)
        for (auto& t : tweens)
            if (t->active && t->key == state->key && (t->properties & state->properties) != 0) Finish(*t, false);
    tweens.push_back(state);
    return Tween(state);
}

bool TweenRunner::TargetGone(const TweenState& s)
{
    if (!s.target) return true;
    return s.targetObject && s.targetObject->isMarkedForDestroy();
}

void TweenRunner::ApplyFinal(TweenState& s)
{
    // An odd number of yoyo cycles ends at the end value, an even one back at the start.
    bool atStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    float share = atStart ? 0.0f : 1.0f;
    if (s.apply) s.apply(share, share);
}

void TweenRunner::Finish(TweenState& s, bool complete)
{
    if (!s.active) return;
    s.active = false;
    if (!complete || TargetGone(s)) return;
    ApplyFinal(s);
    // Released before the call, so the callback may start a tween on the same property.
    auto callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (callback) callback();
}

void TweenRunner::Advance(double seconds)
{
    if (seconds > 0.0)
    {
        auto snapshot = tweens;
        for (auto& sp : snapshot)
        {
            TweenState& s = *sp;
            if (!s.active) continue;
            if (TargetGone(s))
            {
                s.active = false;
                continue;
            }
            s.elapsed += seconds;
            double d = s.duration;
            if (d <= 0.0)
            {
                Finish(s, true);
                continue;
            }
            // Slack so that n frames of 1/n s finish a 1 s tween on the nth frame,
            // also when the duration (a float) is a hair longer than its decimal value.
            double cycles = s.elapsed / d + 1e-6;
            double whole = std::floor(cycles);
            if (s.loops > 0 && whole >= s.loops)
            {
                Finish(s, true);
                continue;
            }
            float local = std::clamp(static_cast<float>(s.elapsed / d - whole), 0.0f, 1.0f);
            bool backward = s.loopType == LoopType::Yoyo && static_cast<int64_t>(whole) % 2 == 1;
            float linear = backward ? 1.0f - local : local;
            float eased = Easing::Evaluate(s.ease, linear);
            if (s.apply) s.apply(eased, linear);
        }
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return !t->active; });
}

int TweenRunner::KillAll(const Object& key, bool complete)
{
    int n = 0;
    auto snapshot = tweens;
    for (auto& t : snapshot)
        if (t->active && t->key == &key)
        {
            Finish(*t, complete);
            ++n;
        }
    return n;
}

int TweenRunner::CountOf(const Object& key) const
{
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [&](const auto& t) { return t->active && t->key == &key; }));
}

int TweenRunner::ActiveCount() const
{
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->active; }));
}
