/*
 * Turns the street-life JSON into typed values, section by section: pool, releases, walk,
 * crossings, paths, then characters. One AssetReader carries the error text and a name prefix
 * through the whole read, so a bad value can be reported by its full place in the document. The
 * loops over lists stop once the reader is no longer ok, and the checks that compare values with
 * each other wait until the reads before them have succeeded.
 */
#include "scene/PedestrianTuning.h"

#include "platform/storage/AssetReader.h"

// Fills `out` in place: a failure part way leaves the values read so far, and the lists are
// appended to, so pass a fresh object and drop it on false.
bool PedestrianTuning::Load(const std::string& file, PedestrianTuning& out, std::string& error)
{
    using nlohmann::json;
    const std::optional<json> doc = AssetReader::ReadObject(file, error);
    if (!doc) return false;
    const json& j = *doc;
    AssetReader r(AssetReader::FileName(file), error);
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
        // The times pass their own ranges first, then are compared as a pair: 8 and 6 is refused,
        // 8 and 8 is accepted.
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
                    // The key extends the path's prefix, so a fault in the second path's third
                    // point is named "paths[1].points[2]".
                    r.Point((*pts)[k], "points[" + std::to_string(k) + "]", v);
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
    // PoolsScene deals the characters out by index, template k starting at character k: with 4
    // templates and 3 characters, the last would have nobody to show. The prefix is cleared first
    // because the field's full name is given here.
    if (r.ok() && out.templates > static_cast<int>(out.characters.size()))
        r.Fail("pool.templates", "must not exceed the number of characters");
    return r.ok();
}
