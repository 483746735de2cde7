#pragma once
// One run of the game as the program runs it headless: the same frame loop,
// input entry, session recording and trace, played by the program's own
// automation commands one line at a time, so that a test can read the game
// between two lines as a player reads the screen.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class InputSession;
class RunningCommand;
struct ScriptLine;
class Scene;
class TraceWriter;
struct ScriptContext;

/// What a run starts with.
struct RunSettings
{
    std::filesystem::path dataDir;
    std::filesystem::path recording;  ///< where the run's input recording goes (empty: none)
    std::filesystem::path trace;      ///< where the run's trace goes (empty: none)
    uint32_t seed = 12345;
    double daySpeed = 0.0;            ///< `--day-speed`; 0: the authored pace
    std::string ads = "none";
    double frameTime = 1.0 / 60.0;
};

class GameRun
{
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Starts the program's session and builds the world; false with the reason.
    bool Start(const RunSettings& settings, std::string& error);
    /// Runs one automation line (as in a script file) to its end, frame by
    /// frame; false with the command's own failure, or when it runs longer
    /// than `maxSeconds` of game time.
    bool Do(const std::string& line, std::string& error, double maxSeconds = 600.0);
    /// Runs a command that is no script line (its input is heard as any
    /// script's is), such as a look at one object of several of one name.
    bool Run(std::unique_ptr<RunningCommand> command, const std::string& what, std::string& error,
             double maxSeconds = 60.0);
    /// The value of a script report, as `report NAME ARGS...` would write it.
    nlohmann::json Report(const std::string& line);
    /// Ends the run as the program ends it: the recording's end line, then
    /// the application pause, which saves. Nothing happens when not running.
    void Quit();

    bool running() const { return scene != nullptr; }
    Scene& world() { return *scene; }
    /// Frames the run has played.
    int64_t frames() const;

    /// Every file under a folder, by relative path, with its bytes.
    static std::map<std::string, std::string> Files(const std::filesystem::path& folder);
    /// The hub raises of a trace file, in order (log lines and reports left out).
    static std::vector<std::string> HubRaises(const std::filesystem::path& trace);

private:
    bool Loop(RunningCommand& command, const ScriptLine* recorded, const std::string& what, std::string& error,
              double maxSeconds);

    RunSettings settings;
    std::unique_ptr<InputSession> session;
    std::unique_ptr<TraceWriter> trace;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<ScriptContext> context;
    int logSink = 0;
};
