#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"
#include "platform/scene/Scene.h"

/// What became of one scripted line.
enum class ScriptLineResult
{
    Done,      ///< an input command, carried out
    NotInput,  ///< not one of the input commands (left to other handlers)
    Failed,    ///< an input command that could not be carried out (see the message)
};

/// Scripted input: automation commands that act through the very same state
/// as the devices (keys go into Input, axes and buttons into the
/// touch-control package as the script source), so a script plays the game
/// the way a person does. Like device events, what a command does is seen
/// from the next frame. A ScriptedInputTap on the scene is told of each
/// input as it is given (a session recorder keeps them).
///
/// Commands (names with spaces may be quoted):
///   key KEY down|up|tap     a key (KeyCode name, e.g. W, Space, LeftShift, Escape, F1, 0..9);
///                           a tap is held for one frame and released on the next
///   axis NAME VALUE         a named axis held at VALUE until changed ("axis \"Joystick Move Y\" 1")
///   button NAME down|up     a named button held or let go
class ScriptedInput
{
public:
    /// Makes the scene's input state and touch-control package if they are not there yet.
    explicit ScriptedInput(Scene& scene);

    /// Carries out one command line; on Failed, `message` says why in one line.
    ScriptLineResult Execute(std::string_view line, std::string* message = nullptr);

    /// Holds a key down, lets it go, or taps it.
    void Key(KeyCode key, bool down);
    void TapKey(KeyCode key);
    /// Holds the movement stick at `stick` (each -1..1) until changed.
    void SetStick(glm::vec2 stick);
    /// Adds a look movement (look units, as "Mouse X" / "Mouse Y") for the next frame only.
    void Look(glm::vec2 delta);
    /// Holds a named axis at a value until changed.
    void SetAxis(const std::string& name, float value);
    /// Holds or lets go a named button.
    void SetButton(const std::string& name, bool held);

    /// A key by its script name: the KeyCode names, digits 0..9, and a few
    /// common aliases (Shift, Ctrl, Alt, Enter, Esc, Up, Down, Left, Right), any case.
    static std::optional<KeyCode> ParseKey(std::string_view name);

private:
    Scene& scene;
};
