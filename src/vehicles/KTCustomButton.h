#pragma once
#include "platform/scene/Component.h"

/// An on-screen driving button: held from pointer down until pointer up; a
/// click is reported once.
class KTCustomButton : public Component
{
public:
    void OnPointerDown(PointerEvent&) override { isButtonPressed = true; }
    void OnPointerUp(PointerEvent&) override { isButtonPressed = false; }
    void OnPointerClick(PointerEvent&) override { isButtonClicked = true; }
    /// Lets go when the button is hidden mid-press (no pointer-up follows).
    void OnDisable() override { isButtonPressed = false; }

    /// True from pointer down until pointer up.
    bool IsButtonPressed() const { return isButtonPressed; }
    /// True while not held.
    bool IsButtonReleased() const { return !isButtonPressed; }
    /// True once after a click; reading clears it.
    bool IsButtonClicked()
    {
        bool was = isButtonClicked;
        isButtonClicked = false;
        return was;
    }

private:
    bool isButtonPressed = false;
    bool isButtonClicked = false;
};
