#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenState.h"

/// A cheap handle to a tween made by Tweens. Copy it freely; it stays safe to
/// use after the tween has ended (it then reads as inactive and its setters
/// do nothing). The setters return the handle so they chain:
/// `Tweens::LocalMove(t, to, 0.5f).SetEase(Ease::Linear).OnComplete(fn);`
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> s) : state(std::move(s)) {}

    /// Sets the callback run once when the tween finishes its last cycle (or is killed with completion).
    Tween& OnComplete(std::function<void()> fn);
    /// Sets the easing curve (the default is Ease::OutQuad).
    Tween& SetEase(Ease ease);
    /// Plays `loops` cycles (-1 = endless, 0 reads as 1) of the duration each; the default is 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Stops the tween where it is; with `complete`, first jumps to its final value and runs OnComplete.
    void Kill(bool complete = false);
    /// True while the tween is running (not yet complete, killed, replaced, or ended by its target's destruction).
    bool IsActive() const;
    /// Game seconds the tween has run (0 once it has ended).
    double Elapsed() const;

private:
    std::weak_ptr<TweenState> state;
};
