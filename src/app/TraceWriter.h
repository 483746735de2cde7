#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

class Scene;

/// Writes the run's trace: one JSON object per line for every hub raise,
/// log line (of every level), alert, sound and report, each stamped with
/// frame and game time. Each line is flushed as it is written, so the trace
/// of a run that is killed or hangs holds everything up to that moment.
class TraceWriter
{
public:
    /// Opens the file; false (with a reason) when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    void Attach(Scene& s) { scene = &s; }

    void Event(const std::string& name, const nlohmann::json& args);
    /// A log line, at its level ("debug", "info", "error").
    void LogLine(LogLevel level, const std::string& text);
    void Report(const std::string& name, const nlohmann::json& value);
    /// Any other record: `kind` becomes the key holding `value`.
    void Record(const std::string& kind, const nlohmann::json& value);
    /// Writes out what is buffered (every line is already flushed as it is written).
    void Flush() { out.flush(); }

private:
    nlohmann::ordered_json Stamp() const;
    void Write(const nlohmann::ordered_json& j);
    std::ofstream out;
    Scene* scene = nullptr;
};
