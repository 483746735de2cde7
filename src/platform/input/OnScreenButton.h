#pragma once
#include <string>

#include "platform/input/OnScreenControl.h"

/// An on-screen button for a named button of the touch-control package:
/// held while a pointer presses it, and while held the axis of the same name
/// reads `axisValue` (its raw value).
class OnScreenButton : public OnScreenControl
{
public:
    std::string buttonName;
    float axisValue = 1.0f;

protected:
    void Pressed() override;
};
