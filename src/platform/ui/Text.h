#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// Where a text sits inside its rectangle.
enum class TextAlign
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

/// A text label drawn inside the object's UIRect. Not a pointer target:
/// presses fall through to the element below or the parent.
class Text : public Component
{
public:
    std::string text;
    float fontSize = 36.0f;  ///< reference pixels (scale by UIRect::ScreenScale for screen pixels)
    glm::vec4 color{1.0f};   ///< linear RGBA; alpha is multiplied by the canvas groups above
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
};
