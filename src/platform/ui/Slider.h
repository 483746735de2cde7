#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"

class UIRect;

/// A horizontal slider from `minValue` (left) to `maxValue` (right). A press
/// or a drag on it sets the value from the pointer's x across its rectangle.
/// `onValueChanged` fires (wired callbacks, then run-time listeners) with the
/// new value whenever SetValue actually changes it.
class Slider : public Component
{
public:
    float value = 0.0f;  ///< read it; change it through SetValue / SetValueWithoutNotify
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  ///< rounds values to whole numbers
    bool interactable = true;
    EventList<float> onValueChanged;
    /// Optional visuals kept in step with the value: the fill's right anchor
    /// and the handle's anchors are set to the normalized value.
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;

    /// Clamps (and rounds with wholeNumbers) `v`, stores it, and fires onValueChanged when it changed.
    void SetValue(float v);
    /// Clamps and stores `v` without firing onValueChanged.
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between minValue and maxValue (0 when they are equal).
    float normalizedValue() const;
    /// Sets the value from 0..1 between minValue and maxValue, firing on change.
    void SetNormalizedValue(float n);
    /// Sets the value from a screen point (pixels) over the slider's rect, as a press or drag does.
    void DragTo(glm::vec2 screenPos);
    /// Its own flag and every canvas group above it allow presses.
    bool IsInteractable() const;

    void OnPointerDown(PointerEvent& e) override;

private:
    float Clamp(float v) const;
    void RefreshVisuals();
};
