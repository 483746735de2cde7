#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

/// The end-of-day screen's chart of the days played: per day, three bars
/// (income, costs, profit) on a common scale over a zero line, labelled with
/// the day's number, from the day history (DataManager::dayHistory). Shows
/// the newest days, as many as it has columns; a loss hangs below the line.
class DayHistoryChart : public Component
{
public:
    /// One day's column: its object and its three bars, anchored at the
    /// bottom left of the plot area, and the day's label.
    struct Column
    {
        Ref<SceneObject> column;
        Ref<UIRect> incomeBar;
        Ref<UIRect> costBar;
        Ref<UIRect> profitBar;
        Ref<Text> dayLabel;
    };
    std::vector<Column> columns;   ///< left to right
    float plotHeight = 200.0f;     ///< height of the plot area (reference pixels)
    float barWidth = 18.0f;        ///< width of one bar (reference pixels)
    Ref<UIRect> zeroLine;          ///< the line of $0
    Ref<Text> scaleText;           ///< the scale's top value
    Ref<Text> emptyText;           ///< shown when no day is in the history

    /// Reads the history and lays out the columns, the bars and the zero line.
    void Refresh();
    /// The day numbers shown, left to right (after the last Refresh).
    const std::vector<int>& ShownDays() const { return shownDays; }

private:
    std::vector<int> shownDays;
};
