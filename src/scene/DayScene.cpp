#include "scene/DayScene.h"

#include <array>

#include "day/DayStatsManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"

namespace
{
using UiKit::Group;
using UiKit::Icon;
using UiKit::Label;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

void BuildDayStats(Scene& s, SceneObject& ui, DayStatsManager& stats, DayScene::Objects& out)
{
    SceneObject& panel = Panel(s, ui, "DayStats", {0.5f, 0.5f}, {760, 560}, {0, 0}, Colors::dialog);
    const std::array<std::pair<const char*, const char*>, 6> rows{{{"Customers", "Satisfied customers"},
                                                                   {"Income", "Income"},
                                                                   {"Supplies", "Supplies"},
                                                                   {"Others", "Other costs"},
                                                                   {"Profit", "Profit"},
                                                                   {"Balance", "Balance"}}};
    std::array<Text*, 6> values{};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SceneObject& row = Group(s, panel, rows[i].first, {0.5f, 1.0f}, {680, 70}, {0, -70.0f - 80.0f * i});
        Label(s, row, "Caption", rows[i].second, 32.0f, TextAlign::Left);
        values[i] = &Label(s, row, "Value", "", 32.0f, TextAlign::Right);
    }
    stats.customersText = values[0];
    stats.incomeText = values[1];
    stats.suppliesText = values[2];
    stats.othersText = values[3];
    stats.profitText = values[4];
    stats.balanceText = values[5];
    panel.SetActive(false);
    out.dayStatsPanel = &panel;
}

}

DayScene::Objects DayScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui)
{
    Objects out;
    SceneObject& statsObj = CoreScene::AddManager(scene, core, "DayStatsManager");
    out.dayStats = &statsObj.AddComponent<DayStatsManager>();
    BuildDayStats(scene, ui, *out.dayStats, out);
    return out;
}
