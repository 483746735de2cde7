#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/input/OnScreenControl.h"
#include "platform/scene/Ref.h"

/// An on-screen movement stick: dragging from the press point gives two
/// named axes, the drag offset divided by `radius` (reference pixels) and
/// clamped to the unit circle, right and up positive. The optional handle is
/// moved to the clamped offset. Released, both axes go back to 0.
class OnScreenStick : public OnScreenControl
{
public:
    std::string horizontalAxis = "Joystick Move X";
    std::string verticalAxis = "Joystick Move Y";
    float radius = 100.0f;      ///< reference pixels of drag for full deflection
    Ref<SceneObject> handle;    ///< knob shown at the drag offset (local position, reference pixels)

    /// The stick's deflection this frame, each axis -1..1.
    glm::vec2 value() const { return current; }

protected:
    void Follow() override;
    void Released() override;

private:
    glm::vec2 current{0.0f};
};
