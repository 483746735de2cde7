#pragma once
#include <glm/glm.hpp>

class SceneObject;

/// Which mouse button (or a touch, which reads as Left) made a pointer event.
enum class PointerButton
{
    Left,
    Right,
    Middle,
};

/// A pointer press, release or click as delivered to the UI components.
struct PointerEvent
{
    glm::vec2 position{0.0f};       ///< screen pixels, y up from the bottom-left
    glm::vec2 pressPosition{0.0f};  ///< where the press of this gesture began
    int pointerId = 0;              ///< 0 for the mouse, the finger id for touches
    PointerButton button = PointerButton::Left;
    SceneObject* target = nullptr;  ///< the object receiving the event, valid during the call
};
