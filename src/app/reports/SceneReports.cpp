// Script reports of the scene: clock, objects, cameras.
#include "app/reports/SubsystemReports.h"

#include "app/FrameRateMeter.h"

#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"

void AddSceneReports(std::vector<ScriptReport>& r)
{
    r.push_back({"frameRate", 0, "frameRate", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return s.clock.targetFrameRate;
                 }});
    // The measured rate beside the target: frames per second and the frame
    // time's median and 99th percentile over the last seconds.
    r.push_back({"fps", 0, "fps", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     const FrameRateMeter& m = s.Service<FrameRateMeter>();
                     return nlohmann::ordered_json{{"fps", m.FramesPerSecond()}, {"frameMsP50", m.FrameMilliseconds(0.5)},
                                                   {"frameMsP99", m.FrameMilliseconds(0.99)}, {"frames", m.FrameCount()}};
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
    r.push_back({"liveCamera", 0, "liveCamera", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     return v ? nlohmann::json(v->gameObject().Path()) : nlohmann::json();
                 }});
    r.push_back({"fieldOfView", 0, "fieldOfView", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     if (!v) e = "no virtual camera is live";
                     return v ? nlohmann::json(v->fieldOfView) : nlohmann::json();
                 }});
}
