#pragma once
#include <string>

#include "platform/input/OnScreenControl.h"

/// An on-screen look area: each frame, the holding pointer's movement since
/// the previous frame, in reference pixels × `sensitivity`, is added to the
/// two named look axes for that frame (right and up positive).
class LookPad : public OnScreenControl
{
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;  ///< look units per reference pixel of drag

protected:
    void Follow() override;
};
