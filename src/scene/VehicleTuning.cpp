/*
 * Parses the vehicle JSON into a VehicleTuning, checking presence, type and range field by field
 * and stopping at the first problem. Load reads the text, then takes the van, bike, motorcycle and
 * road sections in turn through one Reader, which shares Load's error string: while that is empty
 * the reads go on, and once it is set the later ones do nothing. The caller gets a single message
 * naming the first bad field. `out` may be partly filled by then, so it is meaningful only when
 * Load returns true.
 */
#include "scene/VehicleTuning.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"

namespace
{
using nlohmann::json;

// A failed read leaves its target as it was. Each field asked for is still required: a missing one
// is an error, not a quiet fall back to the default in VehicleTuning.
class Reader
{
public:
    Reader(std::string file, std::string& error) : file(std::move(file)), error(error) {}

    // Returns a pointer into `j`, valid only while the parsed document lives. The `contains` test
    // has to come first, here and in the reads below, because operator[] on a const json with a
    // missing key is undefined behaviour.
    const json* Object(const json& j, const char* name)
    {
        if (!ok()) return nullptr;
        if (!j.contains(name) || !j[name].is_object()) return Fail(name, "is missing or not an object"), nullptr;
        return &j[name];
    }
    void Number(const json& j, const char* name, float& out, float lo, float hi)
    {
        if (!ok()) return;
        if (!j.contains(name) || !j[name].is_number()) return Fail(name, "is missing or not a number");
        // The range is tested on the double before narrowing, so a value no float can hold, such
        // as 1e300, is refused instead of cast.
        const double v = j[name].get<double>();
        if (v < lo || v > hi) return Fail(name, "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<float>(v);
    }
    void Int(const json& j, const char* name, int& out, int lo, int hi)
    {
        if (!ok()) return;
        // The test goes by how the number is written: 4 passes, 4.0 does not. The range is then
        // checked as long long, so 5000000000 fails against a limit of 20 rather than wrapping in
        // the cast to int.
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
    void Point(const json& j, const char* name, glm::vec3& out)
    {
        if (!ok()) return;
        // The size test keeps the three index reads in bounds and refuses [1, 2] as well as [1, 2,
        // 3, 4]. The coordinates themselves have no range.
        if (!j.contains(name) || !j[name].is_array() || j[name].size() != 3 || !j[name][0].is_number() ||
            !j[name][1].is_number() || !j[name][2].is_number())
            return Fail(name, "must be [x, y, z] in metres");
        out = {j[name][0].get<float>(), j[name][1].get<float>(), j[name][2].get<float>()};
    }
    void Record(const json& j, VehicleTuning::Record& r)
    {
        Text(j, "name", r.name);
        Text(j, "icon", r.icon);
        Number(j, "price", r.price, 0, 1e6f);
        Int(j, "capacity", r.capacity, 1, 20);
        Number(j, "mass", r.mass, 10, 10000);
        Number(j, "drag", r.drag, 0, 0.95f);  // the share of speed lost per second
        Number(j, "angularDrag", r.angularDrag, 0, 0.95f);
        // Nested fields are reported by their path: with the prefix "van." a bad radius becomes
        // 'van.wheels.radius'. The outer prefix is put back at the end, so the caller's next
        // fields are again named directly under the vehicle.
        std::string outer = prefix;
        if (const json* w = Object(j, "wheels"))
        {
            prefix = outer + "wheels.";
            Number(*w, "radius", r.wheels.radius, 0.1f, 1.0f);
            Number(*w, "suspensionDistance", r.wheels.suspensionDistance, 0.05f, 1.0f);
            Number(*w, "spring", r.wheels.spring, 100, 500000);
            Number(*w, "damper", r.wheels.damper, 0, 100000);
            Number(*w, "forwardFriction", r.wheels.forwardFriction, 0.1f, 5);
            Number(*w, "sidewaysFriction", r.wheels.sidewaysFriction, 0.1f, 5);
        }
        prefix = outer;
    }
    void Fail(const std::string& name, const std::string& why)
    {
        // The first failure is kept and later ones are dropped, which matters where Load carries
        // on after a Fail, as in the gear ratio loop.
        if (ok()) error = file + ": field '" + prefix + name + "' " + why;
    }
    bool ok() const { return error.empty(); }
    std::string prefix;

private:
    std::string file;
    std::string& error;
};
}

std::string VehicleTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/vehicles.json"; }

bool VehicleTuning::Load(const std::string& file, VehicleTuning& out, std::string& error)
{
    error.clear();
    // Messages carry the bare file name: "a/b/vehicles.json" gives "vehicles.json", and a name
    // without a slash is kept whole.
    const std::string shortName = file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1);
    const std::optional<std::string> text = Storage::ReadText(file);
    if (!text)
    {
        error = shortName + ": cannot be read";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value. A valid document
    // whose top level is a list is refused by the second test.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        error = shortName + ": is not a JSON object";
        return false;
    }
    Reader r(shortName, error);
    if (const json* v = r.Object(j, "van"))
    {
        r.prefix = "van.";
        r.Record(*v, out.van.record);
        r.Number(*v, "motorForce", out.van.motorForce, 0, 100000);
        r.Number(*v, "brakeForce", out.van.brakeForce, 0, 100000);
        r.Number(*v, "stoppingForce", out.van.stoppingForce, 0, 100000);
        r.Number(*v, "maxSteerAngle", out.van.maxSteerAngle, 1, 60);
        r.Number(*v, "shiftThreshold", out.van.shiftThreshold, 1, 100000);
        r.Number(*v, "centerOfMassHeight", out.van.centerOfMassHeight, -1, 3);
        r.Number(*v, "reverseTopSpeed", out.van.reverseTopSpeed, 1, 100);
        r.Number(*v, "dustSpeed", out.van.dustSpeed, 0, 100);
        // Reader has no read for booleans, so the checks stand here. The value is fetched on the
        // next line only if they passed.
        if (r.ok() && (!v->contains("enable4x4") || !(*v)["enable4x4"].is_boolean())) r.Fail("enable4x4", "is missing or not true/false");
        if (r.ok()) out.van.enable4x4 = (*v)["enable4x4"].get<bool>();
        if (r.ok())
        {
            if (!v->contains("gearRatios") || !(*v)["gearRatios"].is_array() || (*v)["gearRatios"].empty())
                r.Fail("gearRatios", "must be a list of at least one ratio");
            else
                for (const json& g : (*v)["gearRatios"])
                {
                    // Ratios are appended, so `out` must arrive with an empty list; the same holds
                    // for the roads below. After a bad entry the loop runs on but stores nothing
                    // more.
                    if (!g.is_number() || g.get<double>() <= 0) r.Fail("gearRatios", "must hold positive numbers");
                    if (r.ok()) out.van.gearRatios.push_back(g.get<float>());
                }
        }
    }
    r.prefix.clear();
    if (const json* b = r.Object(j, "bike"))
    {
        r.prefix = "bike.";
        r.Record(*b, out.bike.record);
        r.Number(*b, "motorforce", out.bike.motorforce, 0, 100000);
        r.Number(*b, "brakeForce", out.bike.brakeForce, 0, 100000);
        r.Number(*b, "cogHeight", out.bike.cogHeight, -1, 3);
        r.Number(*b, "maxlayingAngle", out.bike.maxlayingAngle, 0, 45);
        r.Number(*b, "turnSmoothing", out.bike.turnSmoothing, 1e-6f, 1);
        r.Number(*b, "leanSmoothing", out.bike.leanSmoothing, 1e-6f, 1);
        r.Number(*b, "speedteercontrolTime", out.bike.speedteercontrolTime, 0, 0.1f);
        r.Number(*b, "rollingHold", out.bike.rollingHold, 0, 10000);
        r.Number(*b, "reverseTopSpeed", out.bike.reverseTopSpeed, 1, 100);
    }
    r.prefix.clear();
    if (const json* m = r.Object(j, "motorcycle"))
    {
        r.prefix = "motorcycle.";
        r.Record(*m, out.motorcycle.record);
        r.Number(*m, "topSpeed", out.motorcycle.topSpeed, 1, 300);
        r.Number(*m, "rollingHold", out.motorcycle.rollingHold, 0, 10000);
        r.Number(*m, "reverseTopSpeed", out.motorcycle.reverseTopSpeed, 1, 100);
        r.Number(*m, "turnAngle", out.motorcycle.turnAngle, 1, 60);
        r.Number(*m, "acceleration", out.motorcycle.acceleration, 0, 100000);
        r.Number(*m, "deceleration", out.motorcycle.deceleration, -100000, 100000);
        r.Number(*m, "cogHeight", out.motorcycle.cogHeight, -1, 3);
        r.Point(*m, "parking", out.motorcycle.parking);
        r.Number(*m, "parkingYaw", out.motorcycle.parkingYaw, -360, 360);
    }
    r.prefix.clear();
    if (r.ok())
    {
        if (!j.contains("roads") || !j["roads"].is_array() || j["roads"].size() < 2)
            r.Fail("roads", "must be a list of at least 2 nodes");
        else
            for (size_t i = 0; i < j["roads"].size() && r.ok(); ++i)
            {
                const json& n = j["roads"][i];
                // Nodes are named by index, as in 'roads[2].point', because the name may be the
                // very field that is missing.
                r.prefix = "roads[" + std::to_string(i) + "].";
                RoadNode node;
                if (!n.is_object()) r.Fail("", "must be an object");
                r.Text(n, "name", node.name);
                r.Point(n, "point", node.point);
                if (r.ok() && (!n.contains("links") || !n["links"].is_array() || n["links"].empty()))
                    r.Fail("links", "must name at least one node");
                if (r.ok())
                    for (const json& l : n["links"])
                        if (l.is_string()) node.links.push_back(l.get<std::string>());
                out.roads.push_back(node);
            }
        // Links are checked only after the whole list is read, since a node may name one that
        // comes later. They count one way: A naming B does not oblige B to name A.
        r.prefix.clear();
        // Every link names a node.
        for (const RoadNode& n : out.roads)
            for (const std::string& l : n.links)
                if (r.ok() && std::none_of(out.roads.begin(), out.roads.end(), [&](const RoadNode& m) { return m.name == l; }))
                    r.Fail("roads", "node '" + n.name + "' links to '" + l + "', which is no node");
    }
    return r.ok();
}
