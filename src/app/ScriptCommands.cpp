// The automation commands, all in one table. Each command acts through the
// same routes a player uses (input state, on-screen buttons, hub events).
#include <cmath>

#include "app/PlayerAutomation.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "platform/scene/Event.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"

namespace
{
/// A command that finishes in the frame it starts.
class Immediate : public RunningCommand
{
public:
    // The function returns false to fail, and should put the reason in ctx.failure first, since
    // the runner appends that text to its message.
    explicit Immediate(std::function<bool(ScriptContext&)> fn) : run(std::move(fn)) {}
    CommandStatus Tick(ScriptContext& ctx) override { return run(ctx) ? CommandStatus::Done : CommandStatus::Failed; }

private:
    std::function<bool(ScriptContext&)> run;
};

/// Waits a number of game seconds.
class Wait : public RunningCommand
{
public:
    explicit Wait(double s) : seconds(s) {}
    CommandStatus Tick(ScriptContext& ctx) override
    {
        // The end is fixed on the first tick. A negative value can mark it as unset because
        // NeedNumber refuses negative waits.
        if (end < 0.0) end = ctx.scene.clock.time + seconds;
        // With time stopped (scale 0) the wait would never end: count real time then.
        if (ctx.scene.clock.timeScale <= 0.0)
        {
            // The first tick with time stopped loads the full number of seconds, whatever game
            // time has already passed, and later ones subtract the real frame time. With `wait 1`
            // and real frames of 0.25 s it goes 1, 0.75, 0.5, 0.25, 0 and finishes on the fifth
            // such tick.
            realLeft = realLeft < 0.0 ? seconds : realLeft - ctx.scene.clock.unscaledDeltaTime;
            return realLeft <= 0.0 ? CommandStatus::Done : CommandStatus::Running;
        }
        // The small margin absorbs rounding in the summed frame times: a wait of 2 begun at 10
        // must not take an extra frame because the clock reads a hair under 12.
        return ctx.scene.clock.time + 1e-9 >= end ? CommandStatus::Done : CommandStatus::Running;
    }

private:
    double seconds;
    double end = -1.0;
    double realLeft = -1.0;
};

// Returns an empty string when the text is fine, as a command's validate function is expected to
// do.
std::string NeedNumber(const std::string& text, const char* what)
{
    double d;
    if (!EventHub::ParseFloat(text, d) || d < 0.0) return std::string(what) + " must be a non-negative number, got '" + text + "'";
    return "";
}

template <class F>
std::unique_ptr<RunningCommand> Now(F f)
{
    return std::make_unique<Immediate>(std::function<bool(ScriptContext&)>(f));
}

// Each row holds the name, the least and most arguments (-1 for no limit), the usage text, an
// optional check at load time, and a start function. Starting a command just builds it; the work
// happens in its Tick. Lambdas that need the script line capture it by copy, so the command does
// not depend on the caller's reference staying alive.
std::vector<CommandSpec> MakeCommands()
{
    std::vector<CommandSpec> c;
    c.push_back({"wait", 1, 1, "wait SECONDS", [](auto& a) { return NeedNumber(a[0], "SECONDS"); },
                 [](ScriptContext&, const ScriptLine& l) {
                     double s = 0;
                     // The result can be ignored because the check in this row has already parsed
                     // the same text.
                     EventHub::ParseFloat(l.args[0], s);
                     return std::unique_ptr<RunningCommand>(std::make_unique<Wait>(s));
                 }});
    c.push_back({"pause", 0, 0, "pause", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         ctx.scene.Pause(true);
                         return true;
                     });
                 }});
    c.push_back({"resume", 0, 0, "resume", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         ctx.scene.Pause(false);
                         return true;
                     });
                 }});
    // Loading checks just the event's name. The arguments stay text until the command runs, when
    // RaiseFromText reports a problem with them through ctx.failure, so such a mistake stops the
    // script midway rather than at load.
    c.push_back({"raise", 1, -1, "raise EVENT [ARGS...]",
                 [](const std::vector<std::string>& a) -> std::string {
                     if (!EventHub::Find(a[0])) return "no hub event named '" + a[0] + "'";
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         std::vector<std::string> args(l.args.begin() + 1, l.args.end());
                         // Dereferenced without a check since loading refused names that Find does
                         // not know.
                         return EventHub::Find(l.args[0])->RaiseFromText(args, ctx.failure);
                     });
                 }});
    c.push_back({"report", 1, -1, "report NAME [ARGS...]",
                 [](const std::vector<std::string>& a) -> std::string {
                     const ReportSpec* r = FindReport(a[0]);
                     if (!r) return "no report named '" + a[0] + "'";
                     // The report's own name is the first word, so it is left out of the count: a
                     // report with args = 1 needs exactly two words here. The row itself sets no
                     // upper limit because the number differs from one report to the next.
                     if (static_cast<int>(a.size()) - 1 != r->args) return "usage: report " + r->usage;
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         const ReportSpec* r = FindReport(l.args[0]);
                         std::vector<std::string> args(l.args.begin() + 1, l.args.end());
                         nlohmann::json v = r->value(ctx.scene, args, ctx.failure);
                         // Failure is recognised by the error text, not by the value, so a report
                         // may legitimately return null. This relies on the runner emptying
                         // ctx.failure before each tick.
                         if (!ctx.failure.empty()) return false;
                         ctx.trace.Report(r->name, v);
                         return true;
                     });
                 }});
    c.push_back({"screenshot", 1, 1, "screenshot FILE", nullptr, [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         // RunProgram fills this callback for windowed runs only, so the same
                         // script loads without a window and fails when it gets to this line.
                         if (!ctx.screenshot)
                         {
                             ctx.failure = "screenshots need a window (this run is headless)";
                             return false;
                         }
                         ctx.screenshot(l.args[0]);
                         return true;
                     });
                 }});
    c.push_back({"click", 1, 1, "click PATH", nullptr, [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         // The object is looked up when the command runs, not when the script is
                         // loaded, so a path may name something that appears later in the game.
                         SceneObject* o = ctx.scene.Find(l.args[0]);
                         if (!o)
                         {
                             ctx.failure = "no object at '" + l.args[0] + "'";
                             return false;
                         }
                         std::string why;
                         // ClickElement may refuse the press; its reason is passed on so the
                         // script error tells more than that the click failed.
                         if (!ctx.scene.Service<UIEventSystem>().ClickElement(*o, &why))
                         {
                             ctx.failure = "cannot press '" + l.args[0] + "': " + why;
                             return false;
                         }
                         return true;
                     });
                 }});
    // Presses the shown use button through the UI route, as a tap on it would.
    c.push_back({"use", 0, 0, "use", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         UIManager* ui = UIManager::instance.Get();
                         const auto index = static_cast<size_t>(UIButtons::UseButton);
                         // A missing manager, a list too short for the index and an empty slot all
                         // end up as a null button, and so give the same message below.
                         Button* b = ui && index < ui->buttons.size() ? ui->buttons[index].Get() : nullptr;
                         if (!b)
                         {
                             ctx.failure = "there is no use button";
                             return false;
                         }
                         // Tested before the press so that the script's author reads the usual
                         // cause, nothing usable in view, instead of a general refusal.
                         if (!b->gameObject().activeInHierarchy())
                         {
                             ctx.failure = "the use button is hidden (nothing usable is in view)";
                             return false;
                         }
                         std::string why;
                         if (!ctx.scene.Service<UIEventSystem>().ClickElement(b->gameObject(), &why))
                         {
                             ctx.failure = "cannot press the use button: " + why;
                             return false;
                         }
                         return true;
                     });
                 }});
    c.push_back({"slider", 2, 2, "slider PATH VALUE",
                 [](const std::vector<std::string>& a) -> std::string {
                     double d;
                     // Negative values pass this check, unlike those of `wait`; the number goes to
                     // the slider as it is.
                     return EventHub::ParseFloat(a[1], d) ? "" : "VALUE must be a number, got '" + a[1] + "'";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         SceneObject* o = ctx.scene.Find(l.args[0]);
                         Slider* slider = o ? o->GetComponent<Slider>() : nullptr;
                         // A null object also leaves slider null, so the first test ends the
                         // condition before o is dereferenced.
                         if (!slider || !o->activeInHierarchy())
                         {
                             ctx.failure = "no active slider at '" + l.args[0] + "'";
                             return false;
                         }
                         double v = 0;
                         EventHub::ParseFloat(l.args[1], v);
                         // Sets the value directly on the component instead of dragging the
                         // handle, which is why the active state has to be checked by hand above.
                         slider->SetValue(static_cast<float>(v));
                         return true;
                     });
                 }});
    // Separate down and up commands let a script hold a key across other lines, for example `key K
    // down`, `wait 1`, `key K up`.
    c.push_back({"key", 2, 2, "key KEY down|up|tap",
                 [](const std::vector<std::string>& a) -> std::string {
                     if (!ScriptedInput::ParseKey(a[0])) return "unknown key '" + a[0] + "'";
                     if (a[1] != "down" && a[1] != "up" && a[1] != "tap") return "usage: key KEY down|up|tap";
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         ScriptedInput in(ctx.scene);
                         // The key is parsed a second time here; dereferencing the result depends
                         // on the load check having accepted the same word.
                         KeyCode k = *ScriptedInput::ParseKey(l.args[0]);
                         if (l.args[1] == "tap")
                             in.TapKey(k);
                         else
                             in.Key(k, l.args[1] == "down");
                         return true;
                     });
                 }});
    // The axis name is not checked at load, just the number. Negative values are allowed, so a
    // script can push either way.
    c.push_back({"axis", 2, 2, "axis NAME VALUE",
                 [](const std::vector<std::string>& a) -> std::string {
                     double d;
                     return EventHub::ParseFloat(a[1], d) ? "" : "VALUE must be a number, got '" + a[1] + "'";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         double v = 0;
                         EventHub::ParseFloat(l.args[1], v);
                         ScriptedInput(ctx.scene).SetAxis(l.args[0], static_cast<float>(v));
                         return true;
                     });
                 }});
    // Only the second word is checked at load. Because of that check, anything other than "down"
    // in the start function can be taken as "up".
    c.push_back({"button", 2, 2, "button NAME down|up",
                 [](const std::vector<std::string>& a) -> std::string {
                     return (a[1] == "down" || a[1] == "up") ? "" : "usage: button NAME down|up";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         ScriptedInput(ctx.scene).SetButton(l.args[0], l.args[1] == "down");
                         return true;
                     });
                 }});
    // Together with `wait` and `walk` this is a command that can stay running over several frames.
    // A path with no object is reported on its first tick, not at load.
    c.push_back({"look", 1, 1, "look PATH", nullptr,
                 [](ScriptContext&, const ScriptLine& l) { return StartLook(l.args[0]); }});
    c.push_back({"walk", 1, 1, "walk PATH", nullptr,
                 [](ScriptContext&, const ScriptLine& l) { return StartWalk(l.args[0]); }});
    c.push_back({"quit", 0, 0, "quit", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         // Calling quit ends RunProgram's loop, but the runner is still inside its
                         // own loop at that point. The stopped flag makes it return before it
                         // starts the next line in the same frame.
                         ctx.stopped = true;
                         ctx.quit();
                         return true;
                     });
                 }});
    return c;
}
}

const std::vector<CommandSpec>& ScriptCommands()
{
    // Built on the first call and never changed afterwards, so references to the table and its
    // rows stay valid between calls.
    static const std::vector<CommandSpec> commands = MakeCommands();
    return commands;
}
