#pragma once
#include <string>

#include <glm/glm.hpp>

#include "app/InputEvent.h"

class InputRecorder;
class Scene;
struct ScriptContext;

/// The one door outside input takes into the game. The window hands over
/// what SDL reports (translated by SdlEventTranslator), scripts are heard
/// through ScriptedInputTap and the script runner, and a replay hands over
/// what a recording kept; a recorder, when there is one, keeps each input
/// stamped with the frame that applies it (the next one to run).
class InputEntry
{
public:
    explicit InputEntry(Scene& scene);

    /// Keeps every input from now on in this recorder (nullptr: none).
    void SetRecorder(InputRecorder* recorder) { this->recorder = recorder; }
    /// While a recording plays, the window's own input is not given to the
    /// game (it would change the run); closing the window still ends it.
    void SetReplaying(bool on) { replaying = on; }
    bool isReplaying() const { return replaying; }

    /// Input from the window: kept by the recorder, then given to the game.
    void Deliver(const InputEvent& event);
    /// Input a script has already given to the game itself: only kept.
    void Heard(const InputEvent& event);
    /// Input read from a recording, given to the game as it was then. A
    /// recorded command runs through the script registry with `ctx`; false
    /// with a reason when it does not run as it did.
    bool Replay(const InputEvent& event, ScriptContext& ctx, std::string& error);

    /// True once the window was closed.
    bool quitRequested() const { return quit; }
    /// Sets the view's size (the UI's screen and the cameras' pixels).
    void ApplyScreen(glm::vec2 size);

private:
    void Apply(const InputEvent& event);

    Scene& scene;
    InputRecorder* recorder = nullptr;
    bool replaying = false;
    bool quit = false;
    bool touchSeen = false;
};
