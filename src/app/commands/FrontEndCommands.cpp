// Script commands of the front end: the pause panel opened and closed as a player does.
#include "app/commands/SubsystemCommands.h"

#include "app/commands/CommandHelpers.h"
#include "frontend/GameOptions.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UIEventSystem.h"

using namespace CommandHelpers;

namespace
{
/// Presses the on-screen button at `path`, or taps the key bound to "Pause".
std::unique_ptr<RunningCommand> Press(const ScriptLine& l, const char* path, bool wantOpen)
{
    return Now([l, path, wantOpen](ScriptContext& ctx) {
        SceneObject* panel = ctx.scene.Find("UI/PausePanel");
        if (!panel)
        {
            ctx.failure = "the scene has no pause panel";
            return false;
        }
        if (panel->activeSelf() == wantOpen)
        {
            ctx.failure = wantOpen ? "the pause panel is already open" : "the pause panel is not open";
            return false;
        }
        if (l.args[0] == "key")
        {
            GameOptions* o = GameOptions::instance.Get();
            const KeyCode k = o ? o->KeyOf("Pause") : KeyCode::Escape;
            ScriptedInput(ctx.scene).TapKey(k == KeyCode::None ? KeyCode::Escape : k);
            return true;
        }
        SceneObject* button = ctx.scene.Find(path);
        std::string why;
        if (!button || !ctx.scene.Service<UIEventSystem>().ClickElement(*button, &why))
        {
            ctx.failure = std::string("cannot press '") + path + "': " + (button ? why : "it does not exist");
            return false;
        }
        return true;
    });
}

std::string ButtonOrKey(const std::vector<std::string>& a)
{
    return a[0] == "button" || a[0] == "key" ? "" : "the argument must be 'button' or 'key', got '" + a[0] + "'";
}
}

void AddFrontEndCommands(std::vector<ScriptCommand>& c)
{
    // Opens the pause panel through its on-screen button or its key.
    c.push_back({"openPause", 1, 1, "openPause button|key", ButtonOrKey, [](ScriptContext&, const ScriptLine& l) {
                     return Press(l, "UI/PauseButton", true);
                 }});
    // Closes it again through its resume button or the same key.
    c.push_back({"closePause", 1, 1, "closePause button|key", ButtonOrKey, [](ScriptContext&, const ScriptLine& l) {
                     return Press(l, "UI/PausePanel/Card/Resume", false);
                 }});
}
