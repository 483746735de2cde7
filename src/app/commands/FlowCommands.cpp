// Script commands of the run itself: time, pause, hub raises, reports, screenshots, quitting.
#include "app/commands/SubsystemCommands.h"

#include <cmath>

#include "app/ScriptRegistry.h"
#include "app/TraceWriter.h"
#include "app/commands/CommandHelpers.h"

using namespace CommandHelpers;

// An entry holds the name, the least and greatest argument count, the usage text, an optional
// check of the arguments and a factory for the running command. The checks read a[0] without
// testing the size, so they rely on the least count being enforced before them.
void AddFlowCommands(std::vector<ScriptCommand>& c)
{
    c.push_back({"wait", 1, 1, "wait SECONDS", [](auto& a) { return NeedNumber(a[0], "SECONDS"); },
                 [](ScriptContext&, const ScriptLine& l) {
                     // The result of ParseFloat can be ignored because NeedNumber has already
                     // accepted the same text. With "wait 0" the Wait ends on its first tick.
                     double s = 0;
                     EventHub::ParseFloat(l.args[0], s);
                     return std::unique_ptr<RunningCommand>(std::make_unique<Wait>(s));
                 }});
    c.push_back({"pause", 0, 0, "pause", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         ctx.scene.Pause(true);
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    c.push_back({"resume", 0, 0, "resume", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         ctx.scene.Pause(false);
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    c.push_back({"raise", 1, -1, "raise EVENT [ARGS...]",
                 [](const std::vector<std::string>& a) -> std::string {
                     // The command later dereferences the result of the same lookup without
                     // testing it, so this check has to pass first.
                     if (!EventHub::Find(a[0])) return "no hub event named '" + a[0] + "'";
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     // The line is captured by copy because the lambda runs after this factory has
                     // returned, when the reference may no longer be valid.
                     return Now([l](ScriptContext& ctx) {
                         // The event name is dropped and the rest passed on: "raise X 5 7" hands
                         // over "5" and "7", and "raise X" hands over an empty list.
                         std::vector<std::string> args(l.args.begin() + 1, l.args.end());
                         return EventHub::Find(l.args[0])->RaiseFromText(args, ctx.failure);
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    c.push_back({"report", 1, -1, "report NAME [ARGS...]",
                 [](const std::vector<std::string>& a) -> std::string {
                     const ScriptReport* r = FindReport(a[0]);
                     if (!r) return "no report named '" + a[0] + "'";
                     // The list includes the report's own name, so "report cash" has size 1 and
                     // gives 0 arguments, which matches the 0 that cash declares.
                     if (static_cast<int>(a.size()) - 1 != r->args) return "usage: report " + r->usage;
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         const ScriptReport* r = FindReport(l.args[0]);
                         std::vector<std::string> args(l.args.begin() + 1, l.args.end());
                         nlohmann::json v = r->value(ctx.scene, args, ctx.failure);
                         // Failure is told by the text and not by the value, since a null result
                         // can be a valid answer, as with a volume whose sound source is missing.
                         // This needs ctx.failure to be empty when the command starts.
                         if (!ctx.failure.empty()) return false;
                         ctx.trace.Report(r->name, v);
                         return true;
                     });
                 }});
    // No check is given, so a headless run refuses this command only when it ticks.
    c.push_back({"screenshot", 1, 1, "screenshot FILE", nullptr, [](ScriptContext&, const ScriptLine& l) {
                     return std::unique_ptr<RunningCommand>(std::make_unique<Screenshot>(l.args[0]));
                 }});
    c.push_back({"quit", 0, 0, "quit", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         // The flag is set before the call, so whatever quit() runs already finds
                         // the script stopped.
                         ctx.stopped = true;
                         ctx.quit();
                         return true;
                     });
                 }});
}
