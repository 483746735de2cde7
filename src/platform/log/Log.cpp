#include "platform/log/Log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace Log
{
namespace
{
struct State
{
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool console = true;
};
State& state()
{
    static State s;
    return s;
}

void Write(LogLevel level, std::string_view text)
{
    State& s = state();
    std::string line(text);
    if (s.console) std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
    // Copy so that a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink)
{
    int id = state().nextId++;
    state().sinks[id] = std::move(sink);
    return id;
}

void RemoveSink(int id) { state().sinks.erase(id); }
void SetConsole(bool on) { state().console = on; }
}

LogCapture::LogCapture()
{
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
