// Script reports of the tutorial's progress.
#include "app/reports/SubsystemReports.h"

#include "tutorial/TutorialManager.h"

namespace
{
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
}
