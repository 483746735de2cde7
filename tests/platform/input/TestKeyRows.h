#pragma once
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"

/// A few rows of a device table for the engine's own input tests (the game's
/// key table lives with the game): W and A walk, E uses.
inline void InstallTestKeyRows(TouchControls& controls)
{
    if (!controls.bindings().table.empty()) return;
    controls.bindings().table = {
        {"Joystick Move Y", false, BindingSource::Key, static_cast<int>(KeyCode::W), 1.0f, false},
        {"Joystick Move X", false, BindingSource::Key, static_cast<int>(KeyCode::A), -1.0f, false},
        {"Use", true, BindingSource::Key, static_cast<int>(KeyCode::E), 1.0f, false},
    };
}
