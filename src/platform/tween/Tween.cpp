/*
 * Forwards handle calls to the shared tween state, locking the weak pointer each time and doing
 * nothing once the tween has ended.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenRunner.h"

Tween& Tween::OnComplete(std::function<void()> fn)
{
    if (auto s = state.lock(); s && s->active) s->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto s = state.lock(); s && s->active) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto s = state.lock(); s && s->active)
    {
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

void Tween::Kill(bool complete)
{
    // The locked pointer keeps the state alive while Finish runs the callback, even if the runner
    // drops its own.
    if (auto s = state.lock(); s && s->active) TweenRunner::Finish(*s, complete);
}

bool Tween::IsActive() const
{
    auto s = state.lock();
    return s && s->active;
}

double Tween::Elapsed() const
{
    auto s = state.lock();
    return (s && s->active) ? s->elapsed : 0.0;
}
