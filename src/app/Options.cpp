/*
 * Turns the command line into an Options. The parser writes most values straight into `out`, so an
 * option that is not given keeps its default, and ranges and allowed words are checked during the
 * parse. Values that need more work, such as the run time and the screenshots, land in locals
 * first and are moved over afterwards. `out` may be partly filled when parsing fails, so it counts
 * only after a return of 0.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/ScriptRegistry.h"

namespace
{
bool ParseShot(const std::string& text, ScreenshotRequest& shot)
{
    size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 >= text.size()) return false;
    try
    {
        size_t used = 0;
        double s = std::stod(text.substr(at + 1), &used);
        // stod stops at the first character it cannot use, so "x.png@3s" uses 1 of 2 characters
        // and is refused. The negated comparison also turns away NaN, which stod accepts.
        if (used != text.size() - at - 1 || !(s >= 0.0)) return false;
        shot.file = text.substr(0, at);
        shot.seconds = s;
        return true;
    }
    catch (const std::exception&)
    {
        // stod throws when there is no number or it is out of range; `shot` is still untouched
        // then.
        return false;
    }
}
}

int ParseOptions(int argc, char** argv, Options& out, std::string& message)
{
    CLI::App app{"Pantry Run: run a small grocery shop, stock its shelves and deliver the orders.", "pantry-run"};
    // A negative value marks "not given", which the check below keeps users from entering, so
    // --seconds 0 stays distinct from no limit.
    double seconds = -1.0;
    std::vector<std::string> shots;
    app.add_flag("--headless", out.headless, "Run the scene without a window or sound (tests, automation)");
    app.add_option("--data-dir", out.dataDir, "Folder for saves and settings (default: $XDG_DATA_HOME/pantry-run)");
    app.add_option("--seed", out.seed, "Seed of the run's random numbers");
    app.add_option("--seconds", seconds, "Game seconds to run, then quit (default: until quit)")->check(CLI::NonNegativeNumber);
    app.add_option("--frame-time", out.frameTime, "Fixed frame time of a headless run, in seconds")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--script", out.script, "Automation commands, one per line (see README)");
    app.add_option("--trace", out.trace, "Write hub raises, log lines and reports as JSON lines to this file");
    app.add_flag("--trace-all", out.traceAll, "Also trace the events raised every frame");
    app.add_option("--screenshot", shots, "FILE@SECONDS: write a PNG of the view at that game time (repeatable)");
    app.add_option("--width", out.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", out.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
    app.add_option("--ads", out.ads, "The ad network: house (the game's own, offline) or none (default: assets/ads.json)")
        ->check(CLI::IsMember({"house", "none"}));
    // The range starts above 0, which leaves 0 free to mean the authored pace.
    app.add_option("--day-speed", out.daySpeed, "Game minutes of the day clock per game second (default: assets/day.json)")
        ->check(CLI::Range(0.01, 3600.0));
    app.add_option("--record", out.record,
                   "Write every input of the run, its seed, frame times and start files to this file (docs/input-recording.md)");
    app.add_option("--replay", out.replay,
                   "Play the input recorded in this file, from its start files in a fresh data folder (headless or in a window)");
    bool verbose = false, helpScript = false;
    app.add_option("--log-level", out.logLevel, "Least level of the log lines printed: debug, info (default) or error")
        ->check(CLI::IsMember({"debug", "info", "error"}));
    app.add_flag("--verbose", verbose, "Print the diagnostic log lines too (--log-level debug)");
    app.add_flag("--help-script", helpScript, "List the script commands and reports, then quit");
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would end with code 2.
        message = app.help();
        return -1;
    }
    catch (const CLI::ParseError& e)
    {
        message = std::string("pantry-run: ") + e.what() + " (see --help)";
        return 2;
    }
    if (helpScript)
    {
        message = ScriptRegistry::HelpText();
        return -1;
    }
    // --verbose wins over any --log-level given beside it.
    if (verbose) out.logLevel = "debug";
    if (seconds >= 0.0) out.seconds = seconds;
    for (auto& s : shots)
    {
        ScreenshotRequest r;
        if (!ParseShot(s, r))
        {
            message = "pantry-run: --screenshot expects FILE@SECONDS, got '" + s + "'";
            return 2;
        }
        out.screenshots.push_back(r);
    }
    return 0;
}
