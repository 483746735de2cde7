#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"

/// A pressable element. A click (press and release on the same element, see
/// UIEventSystem) runs `onClick`: the scene-wired callbacks first, then the
/// run-time listeners. Nothing happens while the button is not interactable
/// (its own flag or a canvas group above it), disabled, or its object inactive.
class Button : public Component
{
public:
    bool interactable = true;
    /// `onClick.RemoveAllListeners()` removes only the run-time listeners.
    EventList<> onClick;
    /// True between a press on the button and its release (for the pressed look).
    bool pressed = false;

    /// Its own flag and every canvas group above it allow presses.
    bool IsInteractable() const;

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override;
};
