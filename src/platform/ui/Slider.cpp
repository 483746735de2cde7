/*
 * Converts pointer positions and normalized values into a stored value within the limits. DragTo
 * feeds SetNormalizedValue, which feeds SetValue; that one stores through SetValueWithoutNotify,
 * where the visuals are also refreshed, and then fires the event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIRect.h"

float Slider::Clamp(float v) const
{
    // The limits may be given in reverse, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v)
{
    // NaN would pass through std::clamp unchanged and stick in the value.
    if (!std::isfinite(v)) return;
    value = Clamp(v);
    RefreshVisuals();
}

void Slider::SetValue(float v)
{
    if (!std::isfinite(v)) return;
    float before = value;
    SetValueWithoutNotify(v);
    // Compares stored results, so with wholeNumbers a move from 3 to 3.2 rounds back to 3 and
    // fires nothing.
    if (value != before) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue) return 0.0f;
    // Reversed limits work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n)
{
    if (!std::isfinite(n)) return;
    SetValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::DragTo(glm::vec2 screenPos)
{
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    UIBox box = UIRect::ScreenRectOf(gameObject());
    float w = box.Size().x;
    // A rect without width has no position to divide by.
    if (w <= 0.0f) return;
    SetNormalizedValue((screenPos.x - box.min.x) / w);
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

void Slider::OnPointerDown(PointerEvent& e) { DragTo(e.position); }

void Slider::RefreshVisuals()
{
    float n = normalizedValue();
    if (UIRect* fill = fillRect.Get()) fill->anchorMax.x = n;
    if (UIRect* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}
