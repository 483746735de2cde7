/*
 * Turns a recording into lines of JSON and reads them back: a header with settings and start
 * files, then frames in rising order, then an optional end line. Parse walks the text line by line
 * and hands the first line to the header reader and later ones to the frame reader, which depends
 * on the header's frame time. The readers treat the text as untrusted input: types, ranges, names
 * and sizes are checked, and the first problem stops the parse with a reason. The writers leave
 * out what the readers fill in by default.
 */
#include "app/InputRecording.h"

#include <cmath>
#include <set>

#include "app/Base64.h"

namespace
{
using Json = nlohmann::json;

// Decides whether a start file can be written as text or needs base64. It decodes each character;
// for the bytes C3 A9 the lead gives cp = 3 and n = 1, and the next byte makes it 3 * 64 + 41 =
// 233. Empty input is valid.
bool ValidUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size())
    {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        unsigned cp = 0;
        // The high bits of the lead byte tell how many bytes follow (n); the remaining bits start
        // the code point. A byte that can only continue a character is refused as a lead.
        if (c < 0x80) n = 0, cp = c;
        else if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
        else return false;
        // i + n is the index of the character's last byte, so a sequence cut off by the end of the
        // string fails here, before the loop reads past it.
        if (n > 0 && i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
        {
            const auto d = static_cast<unsigned char>(s[i + k]);
            // Each following byte must start with the bits 10 and adds six bits to the code point.
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// A relative path inside the data folder: '/' separated names, none empty, "." or "..".
bool SafePath(const std::string& p)
{
    // A leading '/' would make the path absolute, and a backslash separates folders on Windows, so
    // neither is allowed. The length limit is in bytes.
    if (p.empty() || p.size() > 512 || p.front() == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= matters for a trailing slash: in "a/" the second round starts at 2, the size, finds
    // an empty part and refuses it. Without a trailing slash the last round sets start to size +
    // 1, which ends the loop.
    while (start <= p.size())
    {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Reads a required header number within [least, most]. out is assigned before the range check, so
// it may hold a refused value after a failure.
bool Number(const Json& j, const char* key, double least, double most, double& out, std::string& error)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
    {
        error = std::string("the header has no number \"") + key + "\"";
        return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out) || out < least || out > most)
    {
        error = std::string("the header's \"") + key + "\" is out of range";
        return false;
    }
    return true;
}

// Reads a required integer within [least, most]. most must not be negative, because it is also
// compared as an unsigned value.
bool Whole(const Json& j, const char* key, long long least, long long most, long long& out, std::string& error)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
    {
        error = std::string("no whole number \"") + key + "\"";
        return false;
    }
    // Checked while still unsigned: a value above the signed range could turn negative in the
    // conversion below.
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(most))
    {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = it->get<long long>();
    if (out < least || out > most)
    {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    return true;
}

// Refuses names outside the list but does not demand that the listed ones are there; callers check
// for missing fields themselves.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> keys, std::string& error)
{
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known)
        {
            error = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// Appends the start files to out in their listed order. When an entry is refused, those before it
// are already in out.
bool ReadFiles(const Json& list, std::vector<RecordedFile>& out, std::string& error)
{
    if (!list.is_array())
    {
        error = "the header's \"files\" is not a list";
        return false;
    }
    if (list.size() > InputRecording::kMaxStartFiles)
    {
        error = "the header lists too many files";
        return false;
    }
    // Paths are compared byte for byte, so names that differ only in case count as different
    // files.
    std::set<std::string> seen;
    size_t total = 0;
    for (const Json& f : list)
    {
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string())
        {
            error = "a start file has no \"path\"";
            return false;
        }
        RecordedFile file;
        file.path = f["path"].get<std::string>();
        if (!SafePath(file.path))
        {
            error = "a start file's path is not a plain path inside the data folder: \"" + file.path + "\"";
            return false;
        }
        if (!seen.insert(file.path).second)
        {
            error = "the start file \"" + file.path + "\" is listed twice";
            return false;
        }
        // The flags are equal when both fields are there or neither is. A size of 2 leaves room
        // for the path and one body, so extra fields are refused as well.
        const bool text = f.contains("text"), encoded = f.contains("base64");
        if (text == encoded || f.size() != 2)
        {
            error = "the start file \"" + file.path + "\" needs exactly one of \"text\" or \"base64\"";
            return false;
        }
        const Json& body = text ? f["text"] : f["base64"];
        if (!body.is_string())
        {
            error = "the start file \"" + file.path + "\" holds no text";
            return false;
        }
        if (text)
            file.bytes = body.get<std::string>();
        else
        {
            std::optional<std::string> bytes = Base64::Decode(body.get<std::string>());
            if (!bytes)
            {
                error = "the start file \"" + file.path + "\" is not valid base64";
                return false;
            }
            file.bytes = std::move(*bytes);
        }
        // Counts decoded bytes, not the longer base64 text. The sum is checked after each file, so
        // reading stops at the one that passes the limit.
        total += file.bytes.size();
        if (total > InputRecording::kMaxStartBytes)
        {
            error = "the start files are larger than the data folder a recording may copy";
            return false;
        }
        out.push_back(std::move(file));
    }
    return true;
}

// Checks the format first, then the version, then the fields, so a foreign file or another version
// gets a message of its own and not a complaint about some unknown field. r is filled along the
// way and is incomplete after a failure.
bool ReadHeader(const Json& j, InputRecording& r, std::string& error)
{
    if (!j.is_object() || !j.contains("format") || j["format"] != InputRecording::kFormat)
    {
        error = "not an input recording (its first line is no recording header)";
        return false;
    }
    if (!j.contains("version") || !j["version"].is_number_integer())
    {
        error = "the header has no version";
        return false;
    }
    // Only an exact match is accepted; older and newer versions are both refused.
    if (j["version"] != InputRecording::kVersion)
    {
        error = "an input recording of version " + j["version"].dump() + "; this build reads version " +
                std::to_string(InputRecording::kVersion);
        return false;
    }
    if (!OnlyKeys(j, {"format", "version", "seed", "frameTime", "fixedStep", "maxFixedSteps", "ads", "daySpeed", "window", "screen",
                      "firstInstance", "files"},
                  error))
    {
        error = "the header: " + error;
        return false;
    }
    long long seed = 0, steps = 0, w = 0, h = 0, first = 0;
    // The || chain stops at the first bad field, so error names that one. The ranges also make the
    // casts below lossless: the seed fits 32 unsigned bits and the other whole numbers fit an int.
    if (!Whole(j, "seed", 0, 0xFFFFFFFFll, seed, error) || !Number(j, "frameTime", 0.0001, 1.0, r.frameTime, error) ||
        !Number(j, "fixedStep", 0.0001, 1.0, r.fixedStep, error) || !Whole(j, "maxFixedSteps", 1, 1000, steps, error) ||
        !Whole(j, "firstInstance", 1, 0x7FFFFFFFll, first, error))
    {
        error = "the header: " + error;
        return false;
    }
    r.seed = static_cast<uint32_t>(seed);
    r.maxFixedSteps = static_cast<int>(steps);
    r.firstInstance = static_cast<int>(first);
    if (!j.contains("ads") || !j["ads"].is_string() ||
        (j["ads"] != "" && j["ads"] != "house" && j["ads"] != "none"))
    {
        error = "the header's \"ads\" is not \"\", \"house\" or \"none\"";
        return false;
    }
    r.ads = j["ads"].get<std::string>();
    // Recordings made before the day's pace was kept have none: the authored pace.
    r.daySpeed = 0.0;
    // The field may be missing, but when it is there it must be a number from 0 to 3600.
    if (j.contains("daySpeed") && !Number(j, "daySpeed", 0.0, 3600.0, r.daySpeed, error)) return false;
    if (!j.contains("window") || !j["window"].is_boolean())
    {
        error = "the header's \"window\" is not true or false";
        return false;
    }
    r.window = j["window"].get<bool>();
    const auto screen = j.find("screen");
    // The helpers put their own reasons into error, but the message below replaces them with one
    // for the whole screen object.
    if (screen == j.end() || !screen->is_object() || !OnlyKeys(*screen, {"width", "height"}, error) ||
        !Whole(*screen, "width", 1, 16384, w, error) || !Whole(*screen, "height", 1, 16384, h, error))
    {
        error = "the header's \"screen\" is not a width and a height in pixels";
        return false;
    }
    r.screenWidth = static_cast<int>(w);
    r.screenHeight = static_cast<int>(h);
    if (!j.contains("files"))
    {
        error = "the header has no \"files\"";
        return false;
    }
    return ReadFiles(j["files"], r.files, error);
}

// Reads one frame line. The header must have been read before, since its frame time is the default
// here.
bool ReadFrame(const Json& j, InputRecording& r, std::string& error)
{
    if (!OnlyKeys(j, {"frame", "dt", "inputs"}, error)) return false;
    RecordedFrame f;
    long long n = 0;
    if (!Whole(j, "frame", 1, (1ll << 53), n, error)) return false;
    f.frame = n;
    // Frame numbers must rise but may skip: 9 after 5 is fine, 9 after 9 is not. The gaps are
    // frames that had nothing to record.
    if (!r.frames.empty() && f.frame <= r.frames.back().frame)
    {
        error = "frame " + std::to_string(f.frame) + " does not come after frame " + std::to_string(r.frames.back().frame);
        return false;
    }
    // FrameLine leaves "dt" out when the frame took the header's time, so a missing one means
    // exactly that value.
    f.seconds = r.frameTime;
    if (auto dt = j.find("dt"); dt != j.end())
    {
        // Zero is refused, so each frame moves time forward; 1 second is the longest step allowed.
        if (!dt->is_number() || !std::isfinite(dt->get<double>()) || dt->get<double>() <= 0.0 || dt->get<double>() > 1.0)
        {
            error = "frame " + std::to_string(f.frame) + ": \"dt\" is not a frame time in (0, 1] seconds";
            return false;
        }
        f.seconds = dt->get<double>();
    }
    if (auto inputs = j.find("inputs"); inputs != j.end())
    {
        if (!inputs->is_array())
        {
            error = "frame " + std::to_string(f.frame) + ": \"inputs\" is not a list";
            return false;
        }
        for (const Json& e : *inputs)
        {
            InputEvent event;
            if (!InputEvent::FromJson(e, event, error))
            {
                // FromJson has written its reason into error; the frame number is put in front of
                // it.
                error = "frame " + std::to_string(f.frame) + ": " + error;
                return false;
            }
            f.inputs.push_back(std::move(event));
        }
    }
    // The frame is added only after all its inputs were read, so a bad input leaves no half-filled
    // frame behind.
    r.frames.push_back(std::move(f));
    return true;
}
}

// The end line decides when there is one, even against a later frame line: with an end of 100 and
// inputs stamped 101, 100 frames run. Without it the count stops at the last frame that has a
// line, or at 0 if none has.
int64_t InputRecording::FramesToRun() const
{
    if (endFrames) return *endFrames;
    return frames.empty() ? 0 : frames.back().frame;
}

// Writes the settings and the start files. Valid UTF-8 stays readable as text; other bytes go out
// as base64, so they come back unchanged.
std::string InputRecording::HeaderLine() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["seed"] = seed;
    j["frameTime"] = frameTime;
    j["fixedStep"] = fixedStep;
    j["maxFixedSteps"] = maxFixedSteps;
    j["ads"] = ads;
    j["daySpeed"] = daySpeed;
    j["window"] = window;
    j["screen"] = {{"width", screenWidth}, {"height", screenHeight}};
    j["firstInstance"] = firstInstance;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RecordedFile& f : files)
    {
        if (ValidUtf8(f.bytes))
            list.push_back({{"path", f.path}, {"text", f.bytes}});
        else
            list.push_back({{"path", f.path}, {"base64", Base64::Encode(f.bytes)}});
    }
    j["files"] = std::move(list);
    // An indent of -1 keeps everything on one line, and line breaks inside strings are escaped, so
    // Parse can split the recording at '\n'.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string InputRecording::FrameLine(const RecordedFrame& frame, double frameTime)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["frame"] = frame.frame;
    // The exact comparison is intended: any difference is written, so a replay gets the measured
    // time and not a rounded one.
    if (frame.seconds != frameTime) j["dt"] = frame.seconds;
    if (!frame.inputs.empty())
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const InputEvent& e : frame.inputs) list.push_back(e.ToJson());
        j["inputs"] = std::move(list);
    }
    // Names come from scripts and the game's own tables; anything not UTF-8 is replaced, never thrown over.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string InputRecording::EndLine(int64_t frames) { return Json{{"end", frames}}.dump(); }

// Reads a whole recording into out, which is reset first and is only complete when the result is
// true.
bool InputRecording::Parse(const std::string& text, InputRecording& out, std::string& error)
{
    out = InputRecording{};
    size_t start = 0;
    int number = 0;
    bool ended = false;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // The last line may lack its '\n'. A final '\n' starts no further line, because start then
        // equals the size.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Accepts files whose line ends were changed to "\r\n".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        // Even a blank line after the end line is refused.
        if (ended)
        {
            error = where + "something follows the end line";
            return false;
        }
        // The false argument turns exceptions off, so a broken line gives a discarded value. A
        // blank line fails in the same way.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
        {
            error = number == 1 ? std::string("not an input recording (its first line is not JSON)")
                                : where + "damaged (not a JSON object)";
            return false;
        }
        std::string why;
        if (number == 1)
        {
            if (!ReadHeader(j, out, why))
            {
                // Messages about the file as a whole are recognised by how they begin and get no
                // line number, so rewording them in ReadHeader affects this test.
                error = why.rfind("not an input", 0) == 0 || why.rfind("an input recording", 0) == 0 ? why : where + why;
                return false;
            }
            continue;
        }
        if (j.contains("end"))
        {
            long long frames = 0;
            // An end line holds nothing but "end". When an extra field is the problem, why stays
            // empty and the message has no bracketed reason.
            if (j.size() != 1 || !Whole(j, "end", 0, (1ll << 53), frames, why))
            {
                error = where + "damaged end line" + (why.empty() ? "" : " (" + why + ")");
                return false;
            }
            // Inputs may be stamped with the frame after the last one (given just before the session ended).
            if (!out.frames.empty() && out.frames.back().frame > frames + 1)
            {
                // With an end of 100, a last frame of 101 is accepted and 102 is refused.
                error = where + "the end line counts fewer frames than the recording holds";
                return false;
            }
            // Set only when an end line was read. A recording that breaks off without one still
            // parses, and FramesToRun then goes by the last frame.
            out.endFrames = frames;
            ended = true;
            continue;
        }
        if (!ReadFrame(j, out, why))
        {
            error = where + why;
            return false;
        }
    }
    if (number == 0)
    {
        error = "not an input recording (the file is empty)";
        return false;
    }
    return true;
}
