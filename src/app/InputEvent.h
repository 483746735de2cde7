#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/input/InputCodes.h"

/// What kind of outside input an InputEvent is.
enum class InputEventKind
{
    Key,               ///< a keyboard key went down or up (window or script)
    MouseButton,       ///< a mouse button went down or up at a point
    MouseMove,         ///< the mouse moved to a point by a delta
    Wheel,             ///< the wheel turned by some notches
    Touch,             ///< a finger began, moved or ended at a point
    ControllerAxis,    ///< a controller axis now reads a value
    ControllerButton,  ///< a controller button went down or up
    ControllerAdded,   ///< a controller was plugged in
    ControllerRemoved, ///< the controller went away
    Focus,             ///< the window lost focus or was minimised (down), or got both back (up)
    Screen,            ///< the drawable size of the view changed
    Quit,              ///< the window was closed
    Axis,              ///< a script holds a named axis at a value
    Pulse,             ///< a script adds to a named axis for the next frame only (look)
    Button,            ///< a script holds or lets go a named button
    Command,           ///< a script command that acts on the game by itself (click, slider, pause...)
};

template <>
struct EnumNames<InputEventKind>
{
    static constexpr std::array<std::string_view, 16> names{
        "key",  "mouseButton", "mouseMove", "wheel", "touch", "controllerAxis", "controllerButton", "controllerAdded",
        "controllerRemoved", "focus", "screen", "quit", "axis", "pulse", "button", "command",
    };
};

/// One piece of outside input as it enters the game: from the window (SDL's
/// events translated to the input module's codes and screen pixels with y up)
/// or from a script. The fields a kind does not use stay at their defaults.
struct InputEvent
{
    InputEventKind kind = InputEventKind::Key;
    int code = 0;              ///< KeyCode, MouseButton, ControllerAxis, ControllerButton; finger id; controller index
    bool down = false;         ///< pressed / held / focus lost
    glm::vec2 position{0.0f};  ///< screen pixels (pointer, touch); the size for Screen
    glm::vec2 delta{0.0f};     ///< mouse movement, screen pixels
    float value = 0.0f;        ///< axis value, wheel notches
    TouchPhase phase = TouchPhase::Began;
    std::string name;          ///< named axis or button; the command of a Command
    std::vector<std::string> args;  ///< a Command's arguments

    /// The event as one JSON object of the recording format (docs/input-recording.md).
    nlohmann::ordered_json ToJson() const;
    /// Reads an event written by ToJson; false with a reason on anything else.
    static bool FromJson(const nlohmann::json& j, InputEvent& out, std::string& error);

    static InputEvent Key(KeyCode key, bool down);
    static InputEvent Axis(const std::string& name, float value);
    static InputEvent Pulse(const std::string& name, float value);
    static InputEvent Button(const std::string& name, bool held);
    static InputEvent Command(const std::string& command, const std::vector<std::string>& args);
    static InputEvent Focus(bool lost);
    static InputEvent Screen(glm::vec2 size);
    static InputEvent Quit();
};
