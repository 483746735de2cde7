#pragma once
#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"

/// One finger on the screen, as seen in the current frame.
struct Touch
{
    int fingerId = 0;                ///< stable for the life of the touch
    glm::vec2 position{0.0f};        ///< screen pixels, y up from the bottom-left
    glm::vec2 deltaPosition{0.0f};   ///< movement since the previous frame, screen pixels
    TouchPhase phase = TouchPhase::Began;
};
