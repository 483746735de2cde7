#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class TouchControls;

/// Common part of the on-screen controls: the pointer that pressed the
/// control is followed frame by frame (a touch by its finger id, pointer 0
/// through the mouse position) until it is released, and the control writes
/// into the touch-control package as a source of its own (its instance id).
/// Put a control on a UI object with an Image (raycastTarget) so that the
/// UIEventSystem routes presses to it.
class OnScreenControl : public Component
{
public:
    /// Starts following its pointer each frame (registers with the touch-control package).
    void OnEnable() override;
    /// Lets go of everything it holds and stops following.
    void OnDisable() override;
    /// Taken by the first pointer that presses it; a second one is ignored until release.
    void OnPointerDown(PointerEvent& e) override;
    /// Released by the pointer that took it.
    void OnPointerUp(PointerEvent& e) override;

    /// True while a pointer holds the control.
    bool held() const { return isHeld; }

protected:
    /// Called at the start of every frame before the named values are resolved.
    virtual void Follow() {}
    virtual void Pressed() {}
    virtual void Released() {}

    TouchControls& controls() const;
    int sourceId() const { return GetInstanceID(); }
    /// Where the holding pointer is now, screen pixels.
    glm::vec2 PointerPosition() const;
    /// Screen pixels per reference pixel at this control.
    float ScreenScale() const;

    int pointerId = 0;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};

private:
    void Release();
    bool isHeld = false;
    int feederId = 0;
};
