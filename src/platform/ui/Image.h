#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// How an image is cut by its fill amount.
enum class FillMethod
{
    None,        ///< drawn whole; fillAmount is ignored
    Horizontal,  ///< the left `fillAmount` of the width
    Vertical,    ///< the bottom `fillAmount` of the height
    Radial360,   ///< a pie from twelve o'clock, clockwise, `fillAmount` of the full turn
};

/// A picture (a named generated sprite) or a plain rectangle filling the object's UIRect.
class Image : public Component
{
public:
    std::string sprite;       ///< name of a generated icon/sprite; empty = plain rectangle
    glm::vec4 color{1.0f};    ///< tint (linear RGBA); alpha is multiplied by the canvas groups above
    float fillAmount = 1.0f;  ///< 0..1, used by the fill methods
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;  ///< takes (and so blocks) pointer presses over its rect
};
