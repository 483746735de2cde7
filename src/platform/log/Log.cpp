/*
 * Sends log lines to standard error and to the registered sinks, using one shared state. Debug,
 * Info and Error all pass through Write, which drops a line nobody wants, prints it if the console
 * level allows, then calls the sinks in the order they were added. LogCapture is a sink bound to
 * an object's lifetime, with searches over the lines it stored.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace Log
{
namespace
{
struct State
{
    // Copy-on-write: a write walks a snapshot, so a sink may add or remove sinks.
    std::shared_ptr<const std::vector<std::pair<int, Sink>>> sinks = std::make_shared<std::vector<std::pair<int, Sink>>>();
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};
State& state()
{
    // Built on the first call, so logging also works from the initialisers of other static
    // objects.
    static State s;
    return s;
}

void Write(LogLevel level, std::string_view text)
{
    State& s = state();
    if (!Wanted(level)) return;
    // A string_view need not end in a null character, which %s requires; the sinks take the same
    // string.
    std::string line(text);
    if (s.console && level >= s.consoleLevel) std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
    // This copy keeps the list alive if a sink replaces s.sinks. A sink removed during the walk
    // still gets this line, and an added one starts with the next.
    std::shared_ptr<const std::vector<std::pair<int, Sink>>> sinks = s.sinks;
    for (auto& entry : *sinks) entry.second(level, line);
}
}

bool Wanted(LogLevel level)
{
    // Sinks have no level of their own, so a single one makes every level wanted.
    const State& s = state();
    return !s.sinks->empty() || (s.console && level >= s.consoleLevel);
}

void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink)
{
    State& s = state();
    // Ids are not reused after removal, so an old id does not match a later sink.
    int id = s.nextId++;
    auto next = std::make_shared<std::vector<std::pair<int, Sink>>>(*s.sinks);
    next->emplace_back(id, std::move(sink));
    s.sinks = std::move(next);
    return id;
}

void RemoveSink(int id)
{
    State& s = state();
    auto next = std::make_shared<std::vector<std::pair<int, Sink>>>();
    for (auto& entry : *s.sinks)
        if (entry.first != id) next->push_back(entry);
    s.sinks = std::move(next);
}
void SetConsole(bool on) { state().console = on; }
void SetConsoleLevel(LogLevel level) { state().consoleLevel = level; }

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

bool ParseLevel(std::string_view text, LogLevel& level)
{
    // The match is exact and case-sensitive; on failure the caller's level is left unchanged.
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Error})
        if (text == LevelName(l))
        {
            level = l;
            return true;
        }
    return false;
}
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, so it must be removed before the object goes, as the
    // destructor does.
    sinkId = Log::AddSink([this](LogLevel level, const std::string& text) { captured.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const
{
    int n = 0;
    for (auto& l : captured)
        if (l.text == text) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view part) const
{
    for (auto& l : captured)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}
