#pragma once
#include <string>

#include "platform/scene/Component.h"

/// A key or controller button that presses an on-screen button: on the
/// frame the named button of the touch-control package goes down, the
/// button on this object is pressed through the pointer route
/// (UIEventSystem::ClickElement), with every rule of a tap on it. Nothing
/// happens while the button is hidden, covered, or a menu holds the focus.
class ButtonShortcut : public Component
{
public:
    std::string binding;  ///< the named button of the key table ("Computer")

    void OnUpdate() override;
};
