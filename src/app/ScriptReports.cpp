// The named values `report NAME` writes to the trace.
#include "app/Script.h"
#include "platform/scene/Scene.h"

namespace
{
std::vector<ReportSpec> MakeReports()
{
    std::vector<ReportSpec> r;
    r.push_back({"frameRate", 0, "frameRate", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return s.clock.targetFrameRate;
                 }});
    r.push_back({"time", 0, "time", [](Scene& s, auto&, std::string&) -> nlohmann::json { return s.clock.time; }});
    r.push_back({"exists", 1, "exists PATH", [](Scene& s, auto& a, std::string&) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     return o != nullptr;
                 }});
    r.push_back({"active", 1, "active PATH", [](Scene& s, auto& a, std::string& err) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     if (!o)
                     {
                         err = "no object at '" + a[0] + "'";
                         return nullptr;
                     }
                     return o->activeInHierarchy();
                 }});
    return r;
}
}

const std::vector<ReportSpec>& ScriptReports()
{
    static const std::vector<ReportSpec> reports = MakeReports();
    return reports;
}
