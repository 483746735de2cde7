#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

/// How much a log line matters, least first.
enum class LogLevel
{
    Debug,  ///< diagnostics (one line per slot, per probe): not on the console by default
    Info,
    Error,
};

/// The engine log: diagnostic, information and error lines. Lines go to
/// every sink, whatever their level; the default sink prints to standard
/// error the lines at or above its level (Info unless set), unless muted.
namespace Log
{
using Sink = std::function<void(LogLevel, const std::string&)>;

/// Writes a diagnostic line.
void Debug(std::string_view text);
/// Writes an information line.
void Info(std::string_view text);
/// Writes an error line.
void Error(std::string_view text);
/// True when a line of the level goes anywhere (a sink, or the console).
bool Wanted(LogLevel level);
template <class... A>
void DebugF(fmt::format_string<A...> f, A&&... a)
{
    // Diagnostic lines are many (one per slot): made only when someone reads them.
    if (Wanted(LogLevel::Debug)) Debug(fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void InfoF(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

/// Adds a sink; returns its id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Mutes or unmutes the standard-error printer.
void SetConsole(bool on);
/// The least level the standard-error printer shows (Info by default).
void SetConsoleLevel(LogLevel level);
/// "debug", "info" or "error".
const char* LevelName(LogLevel level);
/// Reads "debug", "info" or "error"; false for anything else.
bool ParseLevel(std::string_view text, LogLevel& level);
}

/// Captures log lines for as long as it lives (tests, traces).
class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return captured; }
    /// True when some line has exactly this text.
    bool Has(std::string_view text) const;
    /// Number of lines with exactly this text.
    int Count(std::string_view text) const;
    /// True when some line contains this text.
    bool Contains(std::string_view part) const;
    void Clear() { captured.clear(); }

private:
    int sinkId;
    std::vector<Line> captured;
};
