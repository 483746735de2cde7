#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Scene;
class TraceWriter;

/// One line of an automation script.
struct ScriptLine
{
    std::string file;
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string Where() const { return file + ":" + std::to_string(line); }
};

/// Splits a line into words; "double quoted" words may hold spaces and \" escapes.
/// False when a quote is left open.
bool SplitWords(const std::string& text, std::vector<std::string>& words);

/// What a running command says after each frame.
enum class CommandStatus
{
    Running,
    Done,
    Failed,
};

/// Everything a command may touch.
struct ScriptContext
{
    Scene& scene;
    TraceWriter& trace;
    std::function<void()> quit;
    std::function<void(const std::string& file)> screenshot;
    std::string failure;  ///< set by a failing command
    bool stopped = false; ///< set by `quit`: no further command runs
    /// Told of each command that acts on the game by itself (ScriptCommand::recorded)
    /// once it has done so; a session recorder keeps it. Empty: nobody listens.
    std::function<void(const ScriptLine& line)> heard;
};

/// A command in progress; Tick runs once per frame, first in the frame it starts.
class RunningCommand
{
public:
    virtual ~RunningCommand() = default;
    virtual CommandStatus Tick(ScriptContext& ctx) = 0;
};

/// A script command: name, argument count, usage, and how to run. Each part
/// of the program adds its own (app/commands); ScriptRegistry lists them all.
struct ScriptCommand
{
    std::string name;
    int minArgs = 0;
    int maxArgs = 0;
    std::string usage;
    /// Checks the arguments when the script is loaded; returns an error or "".
    std::function<std::string(const std::vector<std::string>&)> validate;
    std::function<std::unique_ptr<RunningCommand>(ScriptContext&, const ScriptLine&)> start;
    /// The command acts on the game by itself (a press, a slider, a pause, a
    /// raise) rather than through scripted input, whose input a recording
    /// keeps already: a recording keeps its line and a replay runs it again.
    /// Such a command finishes in the frame it starts.
    bool recorded = false;
};

/// A named value that `report NAME` writes to the trace. Each subsystem adds
/// its own (app/reports); ScriptRegistry lists them all.
struct ScriptReport
{
    std::string name;
    int args = 0;
    std::string usage;
    /// The value, or sets `error` and returns null.
    std::function<nlohmann::json(Scene&, const std::vector<std::string>&, std::string& error)> value;
};

/// The registered command or report of that name, or nullptr.
const ScriptCommand* FindCommand(const std::string& name);
const ScriptReport* FindReport(const std::string& name);

/// Reads and checks a script file. False with "FILE:LINE: reason" on the first bad line.
bool LoadScript(const std::string& path, std::vector<ScriptLine>& lines, std::string& error);

/// Runs a loaded script frame by frame.
class ScriptRunner
{
public:
    explicit ScriptRunner(std::vector<ScriptLine> lines) : script(std::move(lines)) {}
    /// Advances commands before a frame; returns false once a command failed.
    bool Tick(ScriptContext& ctx);
    bool Finished() const { return next >= script.size() && !current; }
    const std::string& FailureMessage() const { return failure; }

private:
    std::vector<ScriptLine> script;
    size_t next = 0;
    std::unique_ptr<RunningCommand> current;
    ScriptLine currentLine;
    std::string failure;
};
