#include "scene/PedestrianTuning.h"

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"

namespace
{
using nlohmann::json;

class Reader
{
public:
    Reader(std::string file, std::string& error) : file(std::move(file)), error(error) {}

    const json* Object(const json& j, const char* name)
    {
        if (!ok()) return nullptr;
        if (!j.contains(name) || !j[name].is_object()) return Fail(name, "is missing or not an object"), nullptr;
        return &j[name];
    }
    const json* Array(const json& j, const char* name, size_t least)
    {
        if (!ok()) return nullptr;
        if (!j.contains(name) || !j[name].is_array() || j[name].size() < least)
            return Fail(name, "must be a list of at least " + std::to_string(least)), nullptr;
        return &j[name];
    }
    void Bool(const json& j, const char* name, bool& out)
    {
        if (!ok()) return;
        if (!j.contains(name) || !j[name].is_boolean()) return Fail(name, "is missing or not true/false");
        out = j[name].get<bool>();
    }
    void Number(const json& j, const char* name, float& out, float lo, float hi)
    {
        if (!ok()) return;
        if (!j.contains(name) || !j[name].is_number()) return Fail(name, "is missing or not a number");
        const double v = j[name].get<double>();
        if (v < lo || v > hi) return Fail(name, "must be from " + Num(lo) + " to " + Num(hi));
        out = static_cast<float>(v);
    }
    void Int(const json& j, const char* name, int& out, int lo, int hi)
    {
        if (!ok()) return;
        if (!j.contains(name) || !j[name].is_number_integer()) return Fail(name, "is missing or not a whole number");
        const long long v = j[name].get<long long>();
        if (v < lo || v > hi) return Fail(name, "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<int>(v);
    }
    void Text(const json& j, const char* name, std::string& out)
    {
        if (!ok()) return;
        if (!j.contains(name) || !j[name].is_string() || j[name].get<std::string>().empty())
            return Fail(name, "is missing or empty");
        out = j[name].get<std::string>();
    }
    void Colour(const json& j, const char* name, unsigned& out)
    {
        std::string s;
        Text(j, name, s);
        if (!ok()) return;
        if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return Fail(name, "must be a colour \"#RRGGBB\"");
        out = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    }
    void Point(const json& j, glm::vec3& out, const std::string& where)
    {
        if (!ok()) return;
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return Fail(where, "must be [x, y, z] in metres");
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    void Fail(const std::string& name, const std::string& why)
    {
        if (ok()) error = file + ": field '" + prefix + name + "' " + why;
    }
    bool ok() const { return error.empty(); }
    std::string prefix;

private:
    static std::string Num(float v)
    {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::string file;
    std::string& error;
};
}

bool PedestrianTuning::Load(const std::string& file, PedestrianTuning& out, std::string& error)
{
    error.clear();
    const std::string shortName = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    const std::optional<std::string> text = Storage::ReadText(file);
    if (!text)
    {
        error = shortName + ": cannot be read";
        return false;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        error = shortName + ": is not a JSON object";
        return false;
    }
    Reader r(shortName, error);
    if (const json* pool = r.Object(j, "pool"))
    {
        r.prefix = "pool.";
        r.Bool(*pool, "startPool", out.startPool);
        r.Int(*pool, "sizeEach", out.sizeEach, 1, 200);
        r.Int(*pool, "templates", out.templates, 1, 16);
    }
    r.prefix.clear();
    if (const json* rel = r.Object(j, "releases"))
    {
        r.prefix = "releases.";
        r.Bool(*rel, "startNpc", out.startNpc);
        r.Number(*rel, "minTime", out.minTime, 0.1f, 3600.0f);
        r.Number(*rel, "maxTime", out.maxTime, 0.1f, 3600.0f);
        if (r.ok() && out.maxTime < out.minTime) r.Fail("maxTime", "must not be below minTime");
    }
    r.prefix.clear();
    if (const json* walk = r.Object(j, "walk"))
    {
        r.prefix = "walk.";
        r.Number(*walk, "speed", out.speed, 0.1f, 5.0f);
        r.Number(*walk, "strideLength", out.strideLength, 0.2f, 4.0f);
        r.Number(*walk, "legSwing", out.legSwing, 0.0f, 60.0f);
        r.Number(*walk, "armSwing", out.armSwing, 0.0f, 60.0f);
        r.Number(*walk, "giveWayReach", out.giveWayReach, 0.0f, 5.0f);
        r.Number(*walk, "giveWayRadius", out.giveWayRadius, 0.05f, 2.0f);
        r.Number(*walk, "radius", out.radius, 0.1f, 1.0f);
    }
    r.prefix.clear();
    if (const json* crossings = r.Array(j, "crossings", 0))
        for (size_t i = 0; i < crossings->size() && r.ok(); ++i)
        {
            r.prefix = "crossings[" + std::to_string(i) + "].";
            Crossing c;
            r.Number((*crossings)[i], "x", c.x, -60.0f, 60.0f);
            r.Number((*crossings)[i], "width", c.width, 0.5f, 10.0f);
            out.crossings.push_back(c);
        }
    r.prefix.clear();
    if (const json* paths = r.Array(j, "paths", 1))
        for (size_t i = 0; i < paths->size() && r.ok(); ++i)
        {
            r.prefix = "paths[" + std::to_string(i) + "].";
            Path p;
            r.Text((*paths)[i], "name", p.name);
            if (const json* pts = r.Array((*paths)[i], "points", 2))
                for (size_t k = 0; k < pts->size() && r.ok(); ++k)
                {
                    glm::vec3 v{0.0f};
                    r.Point((*pts)[k], v, "points[" + std::to_string(k) + "]");
                    p.points.push_back(v);
                }
            out.paths.push_back(std::move(p));
        }
    r.prefix.clear();
    if (const json* chars = r.Array(j, "characters", 1))
        for (size_t i = 0; i < chars->size() && r.ok(); ++i)
        {
            r.prefix = "characters[" + std::to_string(i) + "].";
            const json& c = (*chars)[i];
            Character ch;
            r.Text(c, "name", ch.name);
            r.Colour(c, "skin", ch.skin);
            r.Colour(c, "shirt", ch.shirt);
            r.Colour(c, "trousers", ch.trousers);
            r.Colour(c, "hair", ch.hair);
            r.Colour(c, "shoes", ch.shoes);
            r.Number(c, "height", ch.height, 1.2f, 2.1f);
            r.Number(c, "build", ch.build, 0.7f, 1.4f);
            out.characters.push_back(ch);
        }
    r.prefix.clear();
    if (r.ok() && out.templates > static_cast<int>(out.characters.size()))
        r.Fail("pool.templates", "must not exceed the number of characters");
    return r.ok();
}
