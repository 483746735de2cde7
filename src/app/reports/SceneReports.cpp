// Script reports of the scene: clock, objects, cameras.
#include "app/reports/SubsystemReports.h"

#include <fstream>

#include <unistd.h>

#include "app/FrameRateMeter.h"

#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"

namespace
{
/// Resident memory of this process in megabytes (the kernel's page count), or -1 where it cannot be read.
double ResidentMegabytes()
{
    // The first two fields of statm are the total and the resident size, both in pages, so the
    // total has to be read to reach the second one. With 4096-byte pages, 25600 resident pages
    // give 100 megabytes.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // A file that did not open fails here as well, because extraction from a failed stream fails,
    // so no separate open check is needed.
    if (!(statm >> pages >> resident)) return -1.0;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}

// Adds the reports on the scene itself. The lambdas read the clock, services and objects of the
// scene they are handed on each call, so they keep no pointers that could outlive a scene.
void AddSceneReports(std::vector<ScriptReport>& r)
{
    r.push_back({"frameRate", 0, "frameRate", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     // This is the rate asked for, not the one reached; the fps report gives the
                     // measured one.
                     return s.clock.targetFrameRate;
                 }});
    // The measured rate beside the target: frames per second and the frame
    // time's median and 99th percentile over the last seconds.
    r.push_back({"fps", 0, "fps", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     // Service hands back a reference and is used without a check, unlike
                     // FindService in the objects report, whose pointer may be null.
                     const FrameRateMeter& m = s.Service<FrameRateMeter>();
                     return nlohmann::ordered_json{{"fps", m.FramesPerSecond()}, {"frameMsP50", m.FrameMilliseconds(0.5)},
                                                   {"frameMsP99", m.FrameMilliseconds(0.99)}, {"frames", m.FrameCount()}};
                 }});
    r.push_back({"time", 0, "time", [](Scene& s, auto&, std::string&) -> nlohmann::json { return s.clock.time; }});
    // What the scene keeps alive: its objects, the running routines and tweens.
    r.push_back({"objects", 0, "objects", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     // A scene without a tween runner reports 0 tweens instead of an error.
                     const TweenRunner* tweens = s.FindService<TweenRunner>();
                     return nlohmann::ordered_json{{"objects", s.ObjectCount()},
                                                   {"routines", s.RunningRoutineCount()},
                                                   {"tweens", tweens ? tweens->ActiveCount() : 0}};
                 }});
    r.push_back({"memory", 0, "memory", [](Scene&, auto&, std::string& err) -> nlohmann::json {
                     const double mb = ResidentMegabytes();
                     // A negative value is the helper's sign of failure, so it becomes an error
                     // and null and never reaches the script as a size.
                     if (mb < 0) err = "the resident memory cannot be read";
                     return mb < 0 ? nlohmann::json() : nlohmann::json(mb);
                 }});
    r.push_back({"exists", 1, "exists PATH", [](Scene& s, auto& a, std::string&) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     // A missing object is the answer false here, not an error, so a script can
                     // test a path before using reports that fail on it.
                     return o != nullptr;
                 }});
    r.push_back({"active", 1, "active PATH", [](Scene& s, auto& a, std::string& err) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     // A missing object is an error here, so that false can only mean an object
                     // that exists but is inactive.
                     if (!o)
                     {
                         err = "no object at '" + a[0] + "'";
                         return nullptr;
                     }
                     return o->activeInHierarchy();
                 }});
    r.push_back({"liveCamera", 0, "liveCamera", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     // Having no live camera is a valid answer, null without an error.
                     return v ? nlohmann::json(v->gameObject().Path()) : nlohmann::json();
                 }});
    r.push_back({"fieldOfView", 0, "fieldOfView", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     // With no live camera there is no angle to give, so the same situation is an
                     // error in this report.
                     if (!v) e = "no virtual camera is live";
                     return v ? nlohmann::json(v->fieldOfView) : nlohmann::json();
                 }});
}
