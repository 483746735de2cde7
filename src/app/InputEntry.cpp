/*
 * Passes outside input to the game's input objects and, when a recorder is set, keeps a copy of
 * it. Window events are recorded and then applied, script input is only recorded because it has
 * already taken effect, and replayed events are applied without being recorded. Window and replay
 * meet in one switch, so an event acts the same from either source; recorded commands are the
 * exception and run through the script registry.
 */
#include "app/InputEntry.h"

#include "app/InputRecorder.h"
#include "app/Script.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

InputEntry::InputEntry(Scene& s) : scene(s) {}

void InputEntry::Deliver(const InputEvent& event)
{
    // Closing the window still works during a replay; other window events are dropped, and none of
    // them reaches the recorder.
    if (replaying)
    {
        if (event.kind == InputEventKind::Quit) quit = true;
        return;
    }
    // frameCount + 1 is the frame about to run: after 41 frames the input is stamped 42.
    if (recorder) recorder->Keep(event, scene.clock.frameCount + 1);
    Apply(event);
}

void InputEntry::Heard(const InputEvent& event)
{
    if (recorder && !replaying) recorder->Keep(event, scene.clock.frameCount + 1);
}

void InputEntry::ApplyScreen(glm::vec2 size)
{
    Canvas::SetScreenSize(size);
    scene.Service<Renderer>().SetViewSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

bool InputEntry::Replay(const InputEvent& event, ScriptContext& ctx, std::string& error)
{
    // Plain input cannot fail here; only commands can return false.
    if (event.kind != InputEventKind::Command)
    {
        Apply(event);
        return true;
    }
    // The name comes from a file, so it must be both registered and marked as recorded before it
    // may run.
    const ScriptCommand* command = FindCommand(event.name);
    if (!command || !command->recorded)
    {
        error = "the recorded command '" + event.name + "' is not one this build replays";
        return false;
    }
    const int n = static_cast<int>(event.args.size());
    std::string problem;
    // A negative maxArgs means there is no upper limit. The validator runs only once the count
    // fits, so it can rely on that count.
    if (n < command->minArgs || (command->maxArgs >= 0 && n > command->maxArgs))
        problem = "usage: " + command->usage;
    else if (command->validate)
        problem = command->validate(event.args);
    if (!problem.empty())
    {
        error = "the recorded command '" + event.name + "': " + problem;
        return false;
    }
    ScriptLine line{"recording", 0, event.name, event.args};
    // Clears an older reason, so the message below can only quote this command's own.
    ctx.failure.clear();
    std::unique_ptr<RunningCommand> running = command->start(ctx, line);
    // The command gets a single tick. One that is still Running after it counts as failed, so a
    // recorded command has to finish at once.
    const CommandStatus status = running->Tick(ctx);
    if (status != CommandStatus::Done)
    {
        error = "the recorded command '" + event.name + "' did not do what it did when recorded" +
                (ctx.failure.empty() ? std::string() : ": " + ctx.failure);
        return false;
    }
    return true;
}

void InputEntry::Apply(const InputEvent& e)
{
    Input& in = Input::Of(scene);
    switch (e.kind)
    {
    case InputEventKind::Key: in.OnKey(static_cast<KeyCode>(e.code), e.down); break;
    case InputEventKind::MouseButton:
        // Puts the pointer at the place of the click first, with a zero delta so that the click
        // adds no mouse movement.
        in.OnMouseMove(e.position, {0, 0});
        in.OnMouseButton(static_cast<MouseButton>(e.code), e.down);
        break;
    case InputEventKind::MouseMove: in.OnMouseMove(e.position, e.delta); break;
    case InputEventKind::Wheel: in.OnWheel(e.value); break;
    case InputEventKind::Touch:
        // Done for the first touch only, so a later change to captureOnClick is not overwritten by
        // each new touch.
        if (!touchSeen)
        {
            // On a touch screen the view is steered by the look pad, not by capturing a mouse.
            touchSeen = true;
            TouchControls::Of(scene).bindings().captureOnClick = false;
        }
        in.OnTouch(e.code, e.phase, e.position);
        break;
    case InputEventKind::ControllerAxis: in.OnControllerAxis(static_cast<ControllerAxis>(e.code), e.value); break;
    case InputEventKind::ControllerButton: in.OnControllerButton(static_cast<ControllerButton>(e.code), e.down); break;
    case InputEventKind::ControllerAdded: break;  // the window opens it; its buttons and axes come as they are used
    case InputEventKind::ControllerRemoved: in.OnControllerRemoved(); break;
    case InputEventKind::Focus:
        // down means the focus was lost. The same flag drives the pause, so getting the focus back
        // calls Pause(false).
        if (e.down) in.OnFocusLost();
        scene.Pause(e.down);
        break;
    case InputEventKind::Screen: ApplyScreen(e.position); break;
    case InputEventKind::Quit: quit = true; break;
    case InputEventKind::Axis: ScriptedInput(scene).SetAxis(e.name, e.value); break;
    case InputEventKind::Pulse: TouchControls::Of(scene).AddAxisPulse(e.name, e.value); break;
    case InputEventKind::Button: ScriptedInput(scene).SetButton(e.name, e.down); break;
    case InputEventKind::Command: break;  // only a replay runs commands (Replay)
    }
}
