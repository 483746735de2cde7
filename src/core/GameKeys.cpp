#include "core/GameKeys.h"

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

std::vector<InputBinding> GameKeys::Table()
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
        // The shop computer's screen, as its on-screen button opens it.
        KeyRow("Computer", KeyCode::C, 1.0f, true),
        PadButtonRow("Computer", ControllerButton::North),
        // The order screens over play: the new-order pop-up opens the orders, the
        // active order's message completes the order or puts its ending away.
        KeyRow("Order", KeyCode::O, 1.0f, true),
        PadButtonRow("Order", ControllerButton::LeftShoulder),
        // The pause panel (a menu's own keys close it again).
        KeyRow("Pause", KeyCode::Escape, 1.0f, true),
        PadButtonRow("Pause", ControllerButton::Start),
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
        KeyRow("Brake", KeyCode::Space, 1.0f, true),
        PadButtonRow("Brake", ControllerButton::RightShoulder),
        // The vehicle action at rest: deliver at an address, park at the shop, get off.
        KeyRow("VehicleAction", KeyCode::Return, 1.0f, true),
        PadButtonRow("VehicleAction", ControllerButton::South),
        // The vehicle's accessories: lights, siren and camera.
        KeyRow("Headlights", KeyCode::H, 1.0f, true),
        PadButtonRow("Headlights", ControllerButton::DPadUp),
        KeyRow("Indicators", KeyCode::T, 1.0f, true),
        PadButtonRow("Indicators", ControllerButton::DPadLeft),
        KeyRow("ExtraLights", KeyCode::E, 1.0f, true),
        PadButtonRow("ExtraLights", ControllerButton::DPadRight),
        KeyRow("ReverseLights", KeyCode::S, 1.0f, true),
        KeyRow("BrakeLights", KeyCode::Space, 1.0f, true),
        KeyRow("Siren", KeyCode::P, 1.0f, true),
        PadButtonRow("Siren", ControllerButton::DPadDown),
        KeyRow("SwitchCamera", KeyCode::C, 1.0f, true),
        PadButtonRow("SwitchCamera", ControllerButton::Back),
    };
}

