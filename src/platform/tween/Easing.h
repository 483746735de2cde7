#pragma once

/// Easing curves: how a tween's progress (0..1 of its duration) maps to the
/// share of the way from its start value to its end value.
enum class Ease
{
    Linear,     ///< t
    InQuad,     ///< t²
    OutQuad,    ///< 1 − (1 − t)²  (the default of every tween)
    InOutQuad,  ///< 2t² below one half, 1 − (−2t + 2)² / 2 above
    InCubic,    ///< t³
    OutCubic,   ///< 1 − (1 − t)³
    InOutSine,  ///< (1 − cos(πt)) / 2
    OutBack,    ///< overshoots slightly past the end, then settles: 1 + c3(t − 1)³ + c1(t − 1)², c1 = 1.70158, c3 = c1 + 1
};

/// Evaluation of the easing curves.
struct Easing
{
    /// The eased share for progress `t` (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
    static float Evaluate(Ease ease, float t);
};
