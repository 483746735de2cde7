/*
 * Builds each trace record as a JSON object: Stamp starts it with frame and time, the calling
 * method adds its fields, and Write puts it out. Until Open succeeds Write does nothing, and until
 * Attach is called the stamps read 0.
 */
#include "app/TraceWriter.h"

#include "platform/scene/Scene.h"

bool TraceWriter::Open(const std::string& path, std::string& error)
{
    out.open(path, std::ios::out | std::ios::trunc);
    if (!out)
    {
        error = "cannot write the trace file '" + path + "'";
        return false;
    }
    return true;
}

nlohmann::ordered_json TraceWriter::Stamp() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["frame"] = scene ? scene->clock.frameCount : 0;
    j["t"] = scene ? scene->clock.time : 0.0;
    return j;
}

void TraceWriter::Write(const nlohmann::ordered_json& j)
{
    if (!out.is_open()) return;
    // Invalid UTF-8 is swapped for a replacement character, because dump would otherwise throw.
    // The indent of -1 keeps the record on one line.
    out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
}

void TraceWriter::Event(const std::string& name, const nlohmann::json& args)
{
    auto j = Stamp();
    j["event"] = name;
    j["args"] = args;
    Write(j);
}

void TraceWriter::LogLine(LogLevel level, const std::string& text)
{
    auto j = Stamp();
    j["log"] = Log::LevelName(level);
    j["text"] = text;
    Write(j);
}

void TraceWriter::Report(const std::string& name, const nlohmann::json& value)
{
    auto j = Stamp();
    j["report"] = name;
    j["value"] = value;
    Write(j);
}

void TraceWriter::Record(const std::string& kind, const nlohmann::json& value)
{
    auto j = Stamp();
    // A kind of "frame" or "t" would overwrite the stamp.
    j[kind] = value;
    Write(j);
}
