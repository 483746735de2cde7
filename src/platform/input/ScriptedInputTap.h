#pragma once
#include <functional>
#include <string>

#include "platform/input/InputCodes.h"
#include "platform/scene/Scene.h"

/// Told of every scripted input as ScriptedInput gives it, so that a session
/// recorder can keep it. A scene has none unless a recorder makes one; a
/// listener left empty is not called.
class ScriptedInputTap : public SceneService
{
public:
    explicit ScriptedInputTap(Scene&) {}

    std::function<void(KeyCode key, bool down)> onKey;
    std::function<void(const std::string& name, float value)> onAxis;   ///< held until changed
    std::function<void(const std::string& name, float value)> onPulse;  ///< for the next frame only
    std::function<void(const std::string& name, bool held)> onButton;
};
