/*
 * Draws the newest recorded days as groups of three bars. Refresh goes over the same days twice:
 * the first pass finds the highest value and the deepest loss, which fix the scale and the zero
 * line, and the second places the bars through PlaceBar. The scale must be settled first, since
 * every bar depends on it.
 */
#include "day/DayHistoryChart.h"

#include <algorithm>
#include <cmath>

#include "core/DataManager.h"
#include "core/Money.h"

namespace
{
/// Puts a bar of `value` dollars at `x` on the zero line: upwards when positive, downwards when negative.
void PlaceBar(UIRect* bar, float x, float zeroY, float value, float pixelsPerDollar, float width)
{
    if (!bar) return;
    // The minimum of 2 pixels keeps a value of 0 visible as a thin stub.
    const float h = std::max(2.0f, std::abs(value) * pixelsPerDollar);
    bar->anchorMin = bar->anchorMax = glm::vec2(0.0f);
    bar->pivot = {0.5f, value < 0.0f ? 1.0f : 0.0f};
    bar->sizeDelta = {width, h};
    bar->SetAnchoredPosition({x, zeroY});
}
}

void DayHistoryChart::Refresh()
{
    shownDays.clear();
    DataManager* data = DataManager::instance.Get();
    const std::vector<DayRecord> none;
    const std::vector<DayRecord>& days = data ? data->dayHistory.days : none;
    const size_t shown = std::min(days.size(), columns.size());
    // With 10 days and 7 columns, first is 3, so days[3] to days[9] are drawn.
    const size_t first = days.size() - shown;
    float top = 0.0f, bottom = 0.0f;
    for (size_t i = first; i < days.size(); ++i)
    {
        const DayRecord& d = days[i];
        top = std::max({top, d.income, d.suppliesCost + d.otherCost, d.profit});
        bottom = std::max(bottom, -d.profit);
    }
    // Income 300, costs 400 and profit -100 give top 400 and bottom 100. With plotHeight 200 that
    // is 0.4 pixels per dollar and a zero line at 40, so the cost bar ends at 200 and the loss bar
    // at 0. The fallback of 1 avoids a division by zero.
    const float range = top + bottom > 0.0f ? top + bottom : 1.0f;
    const float pixelsPerDollar = plotHeight / range;
    const float zeroY = bottom * pixelsPerDollar;
    if (UIRect* line = zeroLine.Get())
    {
        line->pivot = {0.0f, 0.5f};
        glm::vec2 p = line->anchoredPosition();
        line->SetAnchoredPosition({p.x, zeroY});
    }
    if (Text* t = scaleText.Get()) t->text = shown ? Money::Label(top > 0.0f ? top : range) : "";
    if (Text* t = emptyText.Get()) t->gameObject().SetActive(shown == 0);
    for (size_t c = 0; c < columns.size(); ++c)
    {
        Column& col = columns[c];
        SceneObject* obj = col.column.Get();
        if (!obj) continue;
        obj->SetActive(c < shown);
        if (c >= shown) continue;
        const DayRecord& d = days[first + c];
        shownDays.push_back(d.day);
        const float centre = obj->GetComponent<UIRect>() ? obj->GetComponent<UIRect>()->sizeDelta.x * 0.5f : 0.0f;
        PlaceBar(col.incomeBar.Get(), centre - barWidth, zeroY, d.income, pixelsPerDollar, barWidth);
        PlaceBar(col.costBar.Get(), centre, zeroY, d.suppliesCost + d.otherCost, pixelsPerDollar, barWidth);
        PlaceBar(col.profitBar.Get(), centre + barWidth, zeroY, d.profit, pixelsPerDollar, barWidth);
        if (Text* t = col.dayLabel.Get()) t->text = "Day " + std::to_string(d.day);
    }
}
