/*
 * Turns a progress value into an eased share with one closed formula per curve, holding no state.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float Easing::Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InOutSine: return (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f;
    case Ease::OutBack:
    {
        // With c3 = c1 + 1 the curve starts at 0 (u = -1 gives 1 - c3 + c1); t = 0.5 already gives
        // about 1.088.
        const float c1 = 1.70158f;
        const float c3 = c1 + 1.0f;
        float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}
