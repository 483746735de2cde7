// Script reports of the tutorial's progress.
#include "app/reports/SubsystemReports.h"

#include "platform/ui/UIRect.h"
#include "tutorial/TutorialManager.h"

namespace
{
// Reports the tutorial's state through its manager's static instance. The helper fetches the
// manager and sets the error when there is none, so two of the lambdas only have to read one
// field. The arrow report goes on from the manager to the waypoint and its arrow object, and adds
// position, cue and sprite only while the arrow is showing.
TutorialManager* Tutorial(std::string& e)
{
    TutorialManager* t = TutorialManager::instance.Get();
    if (!t) e = "there is no tutorial manager";
    return t;
}
}

void AddTutorialReports(std::vector<ScriptReport>& r)
{
    r.push_back({"tutorialStep", 0, "tutorialStep", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* t = Tutorial(e);
                     return t ? nlohmann::json(t->currentTutorialStep) : nlohmann::json();
                 }});
    r.push_back({"tutorialOver", 0, "tutorialOver", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* t = Tutorial(e);
                     return t ? nlohmann::json(t->isTutorial) : nlohmann::json();
                 }});
    r.push_back({"tutorialArrow", 0, "tutorialArrow", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* t = Tutorial(e);
                     TutorialWaypoint* arrow = t ? t->tutorialWaypoint.Get() : nullptr;
                     if (!arrow)
                     {
                         // Without a manager the helper has already set the error, and the test
                         // keeps that message from being replaced by this one.
                         if (t) e = "the tutorial has no arrow";
                         return nlohmann::json();
                     }
                     SceneObject* shown = arrow->arrowObjectTransform.Get();
                     // The object must exist, be active and have its waypoint started.
                     // ScreenRectOf dereferences shown further down, which is allowed only because
                     // a false result returns before it.
                     const bool on = shown && shown->activeInHierarchy() && arrow->isStart;
                     nlohmann::ordered_json out{{"shown", on}};
                     // A hidden arrow is reported as shown false and nothing else, so scripts must
                     // test shown before reading the other keys.
                     if (!on) return out;
                     // The arrow's centre in screen pixels, from the bottom left.
                     const UIBox box = UIRect::ScreenRectOf(*shown);
                     // The centre is the midpoint of the box: edges at 100 and 140 give 120.
                     out["x"] = (box.min.x + box.max.x) * 0.5f;
                     out["y"] = (box.min.y + box.max.y) * 0.5f;
                     // Indexed by the numeric value of the arrow's cue, so the names must stay in
                     // the order of that enum, and a new enumerator needs an entry here to avoid
                     // reading past the end.
                     const char* cues[] = {"onTarget", "edge", "turnAround"};
                     out["cue"] = cues[static_cast<int>(arrow->cue())];
                     out["sprite"] = arrow->wayPointImage ? arrow->wayPointImage->sprite : std::string();
                     return out;
                 }});
}
