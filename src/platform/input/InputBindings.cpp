#include "platform/input/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"

namespace
{
InputBinding KeyRow(const char* name, KeyCode k, float scale = 1.0f, bool button = false)
{
    return {name, button, BindingSource::Key, static_cast<int>(k), scale, false};
}
InputBinding PadAxisRow(const char* name, ControllerAxis a, float scale = 1.0f, bool button = false, bool rate = false)
{
    return {name, button, BindingSource::ControllerAxis, static_cast<int>(a), scale, rate};
}
InputBinding PadButtonRow(const char* name, ControllerButton b)
{
    return {name, true, BindingSource::ControllerButton, static_cast<int>(b), 1.0f, false};
}
InputBinding MouseRow(const char* name, MouseButton b)
{
    return {name, true, BindingSource::MouseButton, static_cast<int>(b), 1.0f, false};
}

constexpr float MouseLookPerPixel = 0.1f;    // look units per pixel of captured mouse motion
constexpr float ControllerLookRate = 60.0f;  // look units per second at full right-stick deflection
}

std::vector<InputBinding> InputBindings::DefaultTable()
{
    return {
        // Walking.
        KeyRow("Joystick Move X", KeyCode::D, 1.0f),
        KeyRow("Joystick Move X", KeyCode::RightArrow, 1.0f),
        KeyRow("Joystick Move X", KeyCode::A, -1.0f),
        KeyRow("Joystick Move X", KeyCode::LeftArrow, -1.0f),
        PadAxisRow("Joystick Move X", ControllerAxis::LeftX),
        KeyRow("Joystick Move Y", KeyCode::W, 1.0f),
        KeyRow("Joystick Move Y", KeyCode::UpArrow, 1.0f),
        KeyRow("Joystick Move Y", KeyCode::S, -1.0f),
        KeyRow("Joystick Move Y", KeyCode::DownArrow, -1.0f),
        PadAxisRow("Joystick Move Y", ControllerAxis::LeftY),
        // Looking.
        {"Mouse X", false, BindingSource::MouseMotionX, 0, MouseLookPerPixel, false},
        PadAxisRow("Mouse X", ControllerAxis::RightX, ControllerLookRate, false, true),
        {"Mouse Y", false, BindingSource::MouseMotionY, 0, MouseLookPerPixel, false},
        PadAxisRow("Mouse Y", ControllerAxis::RightY, ControllerLookRate, false, true),
        // Buttons of the walking player.
        KeyRow("Sprint", KeyCode::LeftShift, 1.0f, true),
        KeyRow("Sprint", KeyCode::RightShift, 1.0f, true),
        PadButtonRow("Sprint", ControllerButton::LeftStick),
        KeyRow("Use", KeyCode::E, 1.0f, true),
        MouseRow("Use", MouseButton::Left),
        PadButtonRow("Use", ControllerButton::South),
        KeyRow("Drop", KeyCode::Q, 1.0f, true),
        PadButtonRow("Drop", ControllerButton::East),
        KeyRow("Throw", KeyCode::F, 1.0f, true),
        MouseRow("Throw", MouseButton::Right),
        PadButtonRow("Throw", ControllerButton::West),
        // Two-wheeler pedals and turns.
        KeyRow("Accelerate", KeyCode::W, 1.0f, true),
        KeyRow("Accelerate", KeyCode::UpArrow, 1.0f, true),
        PadAxisRow("Accelerate", ControllerAxis::RightTrigger, 1.0f, true),
        KeyRow("Decelerate", KeyCode::S, 1.0f, true),
        KeyRow("Decelerate", KeyCode::DownArrow, 1.0f, true),
        PadAxisRow("Decelerate", ControllerAxis::LeftTrigger, 1.0f, true),
        KeyRow("TurnLeft", KeyCode::A, 1.0f, true),
        KeyRow("TurnLeft", KeyCode::LeftArrow, 1.0f, true),
        PadAxisRow("TurnLeft", ControllerAxis::LeftX, -1.0f, true),
        KeyRow("TurnRight", KeyCode::D, 1.0f, true),
        KeyRow("TurnRight", KeyCode::RightArrow, 1.0f, true),
        PadAxisRow("TurnRight", ControllerAxis::LeftX, 1.0f, true),
    };
}

InputBindings::InputBindings(Scene& s, Input& in, TouchControls& tc)
    : table(DefaultTable()), scene(s), input(in), controls(tc)
{
    // The look axes are per-frame deltas that add up; they are not clamped.
    controls.SetAxisBounded("Mouse X", false);
    controls.SetAxisBounded("Mouse Y", false);
}

float InputBindings::StickValue(ControllerAxis axis) const
{
    auto read = [&](ControllerAxis a) { return input.GetControllerAxis(a); };
    switch (axis)
    {
    case ControllerAxis::LeftTrigger:
    case ControllerAxis::RightTrigger:
    {
        float v = std::clamp(read(axis), 0.0f, 1.0f);
        return v <= triggerDeadZone ? 0.0f : (v - triggerDeadZone) / (1.0f - triggerDeadZone);
    }
    default: break;
    }
    bool left = axis == ControllerAxis::LeftX || axis == ControllerAxis::LeftY;
    glm::vec2 stick = left ? glm::vec2(read(ControllerAxis::LeftX), read(ControllerAxis::LeftY))
                           : glm::vec2(read(ControllerAxis::RightX), read(ControllerAxis::RightY));
    float length = glm::length(stick);
    if (length <= stickDeadZone) return 0.0f;
    // Radial dead zone, rescaled so that full deflection still reads 1.
    float scaled = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
    glm::vec2 v = stick / length * scaled;
    return (axis == ControllerAxis::LeftX || axis == ControllerAxis::RightX) ? v.x : v.y;
}

float InputBindings::Reading(const InputBinding& b) const
{
    bool captured = input.pointerCaptured();
    switch (b.source)
    {
    case BindingSource::Key: return input.GetKey(static_cast<KeyCode>(b.code)) ? b.scale : 0.0f;
    case BindingSource::MouseButton:
    {
        auto button = static_cast<MouseButton>(b.code);
        if (!captured || !input.GetMouseButton(button)) return 0.0f;
        if (button == MouseButton::Left && captureClickHeld) return 0.0f;  // the click that captured
        return b.scale;
    }
    case BindingSource::MouseMotionX: return captured ? input.mouseDelta().x * b.scale : 0.0f;
    case BindingSource::MouseMotionY: return captured ? input.mouseDelta().y * b.scale : 0.0f;
    case BindingSource::ControllerAxis:
    {
        float v = StickValue(static_cast<ControllerAxis>(b.code)) * b.scale;
        if (b.perSecond)
        {
            // The clock has not advanced yet: the previous frame's length stands in for this one's.
            double dt = scene.clock.unscaledDeltaTime;
            v *= static_cast<float>(dt > 0.0 ? dt : 1.0 / 60.0);
        }
        return v;
    }
    case BindingSource::ControllerButton:
        return input.GetControllerButton(static_cast<ControllerButton>(b.code)) ? b.scale : 0.0f;
    }
    return 0.0f;
}

bool InputBindings::PointerOverUI(glm::vec2 p) const
{
    if (pointerOverUI) return pointerOverUI(p);
    const UIEventSystem* ui = scene.FindService<UIEventSystem>();
    return ui && ui->IsPointerOverUI(p);
}

void InputBindings::Feed()
{
    // Pointer capture.
    if (input.pointerCaptured() && input.GetKeyDown(KeyCode::Escape))
        input.SetPointerCaptured(false);
    else if (input.pointerCaptured() && PointerOverUI(Canvas::ScreenSize() * 0.5f))
        input.SetPointerCaptured(false);  // a menu over the middle of the view wants the pointer
    else if (!input.pointerCaptured() && captureOnClick && input.GetMouseButtonDown(MouseButton::Left)
             && !PointerOverUI(input.mousePosition()))
    {
        input.SetPointerCaptured(true);
        captureClickHeld = true;
    }
    if (!input.GetMouseButton(MouseButton::Left)) captureClickHeld = false;

    struct Sum
    {
        bool isButton = false;
        float value = 0.0f;
        bool active = false;
    };
    std::map<std::string, Sum> sums;
    for (const InputBinding& b : table)
    {
        Sum& s = sums[b.name];
        s.isButton = s.isButton || b.isButton;
        float r = Reading(b);
        if (!b.isButton)
            s.value += r;
        else if (r >= buttonThreshold)
        {
            s.active = true;
            s.value = std::max(s.value, std::min(r, 1.0f));
        }
    }
    for (auto& [name, s] : sums)
    {
        controls.SetAxis(name, s.value, TouchControls::DeviceSource);
        if (s.isButton) controls.SetButton(name, s.active, TouchControls::DeviceSource);
    }
}

std::string InputBindings::KeyLabel(const std::string& name) const
{
    std::string label;
    for (const InputBinding& b : table)
    {
        if (b.name != name) continue;
        std::string part;
        if (b.source == BindingSource::Key)
            part = EnumName(static_cast<KeyCode>(b.code));
        else if (b.source == BindingSource::MouseButton)
            part = b.code == static_cast<int>(MouseButton::Right) ? "RMB" : "LMB";
        else
            continue;
        if (!label.empty()) label += " / ";
        label += part;
    }
    return label;
}
