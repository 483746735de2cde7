#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

class Scene;

/// Writes the run's trace: one JSON object per line for every hub raise,
/// log line, alert, sound and report, each stamped with frame and game time.
class TraceWriter
{
public:
    /// Opens the file; false (with a reason) when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }
    void Attach(Scene& s) { scene = &s; }

    void Event(const std::string& name, const nlohmann::json& args);
    void LogLine(bool isError, const std::string& text);
    void Report(const std::string& name, const nlohmann::json& value);
    /// Any other record: `kind` becomes the key holding `value`.
    void Record(const std::string& kind, const nlohmann::json& value);
    void Flush() { out.flush(); }

private:
    nlohmann::ordered_json Stamp() const;
    void Write(const nlohmann::ordered_json& j);
    std::ofstream out;
    Scene* scene = nullptr;
};
