#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

enum class LogLevel
{
    Info,
    Error,
};

/// The engine log: information and error lines. Lines go to every sink;
/// the default sink prints to standard error unless muted.
namespace Log
{
using Sink = std::function<void(LogLevel, const std::string&)>;

/// Writes an information line.
void Info(std::string_view text);
/// Writes an error line.
void Error(std::string_view text);
template <class... A>
void InfoF(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void ErrorF(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

/// Adds a sink; returns its id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Mutes or unmutes the standard-error printer.
void SetConsole(bool on);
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
