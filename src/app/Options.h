#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A screenshot request: write FILE when the game clock reaches `seconds`.
struct ScreenshotRequest
{
    std::string file;
    double seconds = 0.0;
};

/// The program's command line.
struct Options
{
    bool headless = false;
    std::string dataDir;              ///< empty: the default persistent data folder
    uint32_t seed = 12345;
    std::optional<double> seconds;    ///< game seconds to run; none: until quit
    double frameTime = 1.0 / 60.0;    ///< fixed frame time of a headless run
    std::string script;
    std::string trace;
    bool traceAll = false;
    std::vector<ScreenshotRequest> screenshots;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string ads;                  ///< the ad network: house or none; empty: the authored default
    double daySpeed = 0.0;            ///< game minutes per second of the day clock; 0: the authored pace
    std::string logLevel = "info";    ///< least level printed on the console: debug, info or error
    std::string record;               ///< write every input of the run to this file
    std::string replay;               ///< play the input recorded in this file
};

/// Parses the command line. Returns 0 to go on, or the exit code to end
/// with (0 after --help, 2 after a bad option, with the message in `message`);
/// -1 means "print `message` and end with 0" (--help, --help-script).
int ParseOptions(int argc, char** argv, Options& out, std::string& message);
