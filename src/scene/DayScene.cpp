/*
 * Builds the end-of-day screen and the two managers behind it, then ties them to the core. The
 * tuning is read first, so a faulty file returns with the error set before an object is created.
 * The statistics manager comes before the screen because the figures' labels are stored in it, and
 * the finished screen is then handed to the UI manager. The day-end button and the game manager's
 * check reach the day manager through DayManager::instance at the moment they run, so they hold no
 * pointer to it.
 */
#include "scene/DayScene.h"

#include <algorithm>
#include <array>

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "day/DayEndButton.h"
#include "day/DayEndLoading.h"
#include "day/DayHistoryChart.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/UiKit.h"

namespace
{
using UiKit::Group;
using UiKit::Label;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

const glm::vec4 kIncomeColor{0.35f, 0.78f, 0.45f, 1.0f};
const glm::vec4 kCostColor{0.9f, 0.45f, 0.3f, 1.0f};
const glm::vec4 kProfitColor{0.35f, 0.62f, 0.95f, 1.0f};
const glm::vec4 kMuted{0.75f, 0.79f, 0.84f, 1.0f};

constexpr int kChartDays = 7;
// The plot is 760 - 110 - 30 = 620 wide: the left margin leaves room for the scale text, and 30
// stays free on the right.
constexpr glm::vec2 kChartSize{760, 330};
constexpr float kPlotHeight = 200.0f;
constexpr float kPlotLeft = 110.0f, kPlotBottom = 56.0f;

// Creates one row per figure and stores its value label in the statistics manager. The labels
// start empty.
void BuildFigures(Scene& s, SceneObject& block, DayStatsManager& stats)
{
    Label(s, block, "Title", "Day over", 46.0f, TextAlign::Center, Colors::text, true, {0.5f, 1.0f}, {700, 70},
          {0, -50});
    const std::array<std::pair<const char*, const char*>, 6> rows{{{"Customers", "Satisfied customers"},
                                                                   {"Income", "Income"},
                                                                   {"Supplies", "Supplies"},
                                                                   {"Others", "Other costs"},
                                                                   {"Profit", "Profit"},
                                                                   {"Balance", "Balance"}}};
    std::array<Text*, 6> values{};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows hang from the block's top edge, 54 apart at a height of 52: the first sits at -118,
        // the sixth at -118 - 270 = -388.
        SceneObject& row = Group(s, block, rows[i].first, {0.5f, 1.0f}, {700, 52}, {0, -118.0f - 54.0f * i});
        Label(s, row, "Caption", rows[i].second, 30.0f, TextAlign::Left, i == 5 ? kMuted : Colors::text);
        values[i] = &Label(s, row, "Value", "", 30.0f, TextAlign::Right, Colors::text, true);
    }
    // These indices follow the order of the rows table above; moving a row there without changing
    // them would show a figure under the wrong caption.
    stats.customersText = values[0];
    stats.incomeText = values[1];
    stats.suppliesText = values[2];
    stats.othersText = values[3];
    stats.profitText = values[4];
    stats.balanceText = values[5];
}

// Creates one coloured bar without setting its size or place, and returns its rectangle for the
// chart to keep. Bars take no presses.
UIRect& Bar(Scene& s, SceneObject& column, const char* name, const glm::vec4& color)
{
    SceneObject& bar = s.CreateObject(name, &column);
    UIRect& rect = bar.AddComponent<UIRect>();
    Image& img = bar.AddComponent<Image>();
    img.color = color;
    img.raycastTarget = false;
    return rect;
}

// Lays out the history chart and hands its movable parts to the DayHistoryChart component: zero
// line, scale text, empty notice and seven columns. Bar heights and label texts are not set here.
DayHistoryChart& BuildChart(Scene& s, SceneObject& block)
{
    SceneObject& chartObj = Panel(s, block, "Chart", {0.5f, 0.0f}, kChartSize, {0, 30}, Colors::panel);
    chartObj.GetComponent<UIRect>()->pivot = {0.5f, 0.0f};
    chartObj.GetComponent<Image>()->raycastTarget = false;
    auto& chart = chartObj.AddComponent<DayHistoryChart>();
    Label(s, chartObj, "Title", "Days so far", 26.0f, TextAlign::Left, Colors::text, true, {0.0f, 1.0f}, {300, 40},
          {24, -12});
    // The legend, top right.
    const std::array<std::pair<const char*, glm::vec4>, 3> legend{
        {{"Income", kIncomeColor}, {"Costs", kCostColor}, {"Profit", kProfitColor}}};
    for (size_t i = 0; i < legend.size(); ++i)
    {
        // Counts back from the right edge so that the last entry ends up outermost: the offsets
        // are -284, -154 and -24.
        SceneObject& key = Group(s, chartObj, std::string("Legend") + legend[i].first, {1.0f, 1.0f}, {130, 34},
                                 {-24.0f - 130.0f * static_cast<float>(legend.size() - 1 - i), -14});
        UiKit::Icon(s, key, "Swatch", "RoundedRect", {0.0f, 0.5f}, {22, 22}, {0, 0}, legend[i].second);
        Label(s, key, "Text", legend[i].first, 22.0f, TextAlign::Left, kMuted, false, {0.0f, 0.5f}, {100, 30}, {30, 0});
    }
    // The plot: columns stand on its bottom-left corner; the zero line moves with the scale.
    SceneObject& plot = Group(s, chartObj, "Plot", {0.0f, 0.0f}, {kChartSize.x - kPlotLeft - 30, kPlotHeight},
                              {kPlotLeft, kPlotBottom});
    // With the pivot in the bottom-left corner, the plot's position is that corner, and the
    // columns inside can be placed from zero.
    plot.GetComponent<UIRect>()->pivot = {0.0f, 0.0f};
    SceneObject& line = s.CreateObject("ZeroLine", &plot);
    UIRect& lineRect = line.AddComponent<UIRect>();
    lineRect.anchorMin = lineRect.anchorMax = {0.0f, 0.0f};
    // A pivot at half height keeps the 2-unit line centred on whatever height it is moved to.
    lineRect.pivot = {0.0f, 0.5f};
    lineRect.sizeDelta = {kChartSize.x - kPlotLeft - 30, 2};
    line.AddComponent<Image>().color = kMuted;
    line.GetComponent<Image>()->raycastTarget = false;
    chart.zeroLine = &lineRect;
    chart.scaleText = &Label(s, chartObj, "Scale", "", 22.0f, TextAlign::Right, kMuted, false, {0.0f, 0.0f}, {100, 30},
                             {kPlotLeft / 2 - 4, kPlotBottom + kPlotHeight});
    chart.emptyText = &Label(s, chartObj, "Empty", "No day finished yet", 24.0f, TextAlign::Center, kMuted);
    chart.plotHeight = kPlotHeight;
    // Three bars of 20 take 60 of a column's width of about 88.6 (620 / 7).
    chart.barWidth = 20.0f;
    const float columnWidth = (kChartSize.x - kPlotLeft - 30) / kChartDays;
    for (int c = 0; c < kChartDays; ++c)
    {
        SceneObject& col = s.CreateObject("Day" + std::to_string(c), &plot);
        UIRect& r = col.AddComponent<UIRect>();
        r.anchorMin = r.anchorMax = {0.0f, 0.0f};
        r.pivot = {0.0f, 0.0f};
        r.sizeDelta = {columnWidth, kPlotHeight};
        // Columns stand edge to edge from the left: column 0 at 0, column 6 at about 531, ending
        // at the plot's right edge.
        r.SetAnchoredPosition({columnWidth * c, 0.0f});
        DayHistoryChart::Column column;
        column.column = &col;
        column.incomeBar = &Bar(s, col, "Income", kIncomeColor);
        column.costBar = &Bar(s, col, "Costs", kCostColor);
        column.profitBar = &Bar(s, col, "Profit", kProfitColor);
        column.dayLabel = &Label(s, col, "Label", "", 22.0f, TextAlign::Center, kMuted, false, {0.5f, 0.0f},
                                 {columnWidth, 30}, {0, -28});
        // Columns start hidden, so an empty chart shows no day labels or bars.
        col.SetActive(false);
        // The column goes into the list by value, so its bars and label have to be set before
        // this.
        chart.columns.push_back(column);
    }
    return chart;
}

// Assembles the screen around DayEndLoading, which receives the fade times, the backdrop's canvas
// group, the figures block and the button. Also fills in the chart and screen pointers of `out`.
void BuildDayEndScreen(Scene& s, SceneObject& ui, DayStatsManager& stats, const DayTuning& tuning,
                       DayScene::Objects& out)
{
    SceneObject& screen = Panel(s, ui, "DayEnd", {0.5f, 0.5f}, {1920, 1080}, {0, 0}, {0.04f, 0.06f, 0.09f, 0.94f}, "");
    // Stretching makes the backdrop follow its parent instead of staying at the 1920 by 1080 given
    // above.
    screen.GetComponent<UIRect>()->Stretch();
    auto& backdrop = screen.AddComponent<CanvasGroup>();
    auto& loading = screen.AddComponent<DayEndLoading>();
    loading.fadeDuration = tuning.fadeDuration;
    loading.innerUIFadeDuration = tuning.innerUIFadeDuration;
    loading.timeBetweenFade = tuning.timeBetweenFade;
    loading.loadingImage = &backdrop;

    SceneObject& block = Panel(s, screen, "DayStats", {0.5f, 0.5f}, {860, 820}, {0, 50}, Colors::dialog);
    BuildFigures(s, block, stats);
    out.chart = &BuildChart(s, block);
    loading.dayEndStats = &block;

    Button& next = UiKit::MakeButton(s, screen, "Continue", "Next day", {0.5f, 0.5f}, {300, 84}, {0, -420}, 32.0f,
                                     Colors::accent);
    // The handler keeps a Ref and tests it on each press, so a press does nothing once the
    // component is gone.
    Ref<DayEndLoading> self(&loading);
    next.onClick.AddWired([self] {
        if (self) self->OnContinueButtonClicked();
    });
    loading.continueButton = &next.gameObject();
    // Hidden only after its contents are complete; the UI manager receives it in this state.
    screen.SetActive(false);
    out.dayEndScreen = &screen;
}

// Prepares the day-end button to slide in from the right: its present x becomes the end point and
// it is moved 320 further right to start. With x = 800 it would wait at 1120. Call this once only,
// since a second call would take the shifted place as the end point. Without a button in the UI
// manager nothing happens.
void WireDayEndButton(UIManager& ui)
{
    SceneObject* buttonObj = ui.dayEndButton.Get();
    if (!buttonObj) return;
    auto& slide = buttonObj->AddComponent<DayEndButton>();
    slide.xEnd = buttonObj->transform.localPosition().x;
    slide.xStart = slide.xEnd + 320.0f;
    glm::vec3 p = buttonObj->transform.localPosition();
    buttonObj->transform.SetLocalPosition({slide.xStart, p.y, p.z});
    if (Button* b = buttonObj->GetComponent<Button>())
        b->onClick.AddWired([] {
            if (DayManager* day = DayManager::instance.Get()) day->StartDayEndSequence();
        });
}
}

DayScene::Objects DayScene::Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui, float daySpeed,
                                  const std::string& tuningFile)
{
    Objects out;
    DayTuning tuning;
    // The file must load even when `daySpeed` replaces its pace, because the fade times still come
    // from it. On a fault the returned pointers are all null, so callers check `error` first.
    if (!DayTuning::Load(tuningFile.empty() ? DayTuning::DefaultFile() : tuningFile, tuning, out.error)) return out;
    // Zero or a negative speed keeps the file's pace; a request for 5000 is cut to 3600.
    if (daySpeed > 0.0f) tuning.timeMultiplier = std::min(daySpeed, DayTuning::kMaxTimeMultiplier);

    SceneObject& statsObj = CoreScene::AddManager(scene, core, "DayStatsManager");
    out.dayStats = &statsObj.AddComponent<DayStatsManager>();
    // Needs the statistics component made just above, and must run before the UI manager is given
    // `dayEndScreen` below.
    BuildDayEndScreen(scene, ui, *out.dayStats, tuning, out);

    SceneObject& dayObj = CoreScene::AddManager(scene, core, "DayManager");
    out.dayManager = &dayObj.AddComponent<DayManager>();
    out.dayManager->timeMultiplier = tuning.timeMultiplier;
    if (core.uiManager)
    {
        core.uiManager->dayEndLoading = out.dayEndScreen;
        WireDayEndButton(*core.uiManager);
    }
    // The game manager asks through this function, so it needs no knowledge of DayManager. While
    // there is no day manager the answer is false: the day has not ended.
    if (core.gameManager)
        core.gameManager->isDayEnded = [] {
            DayManager* day = DayManager::instance.Get();
            return day && day->GetDayEnded();
        };
    return out;
}
