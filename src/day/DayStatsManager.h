#pragma once
#include <glm/glm.hpp>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

/// The business figures of the whole game (never reset): satisfied
/// customers, income, spending on supplies and on everything else, and the
/// profit. Other components add to the figures directly when money moves;
/// this manager shows them on the end-of-day screen and keeps them in the
/// statistics file (SessionStats), written when the application is paused.
class DayStatsManager : public SingletonManager<DayStatsManager>, public ILoad, public ISave
{
public:
    int satisfiedCustomers = 0;  ///< deliveries completed
    float sessionIncome = 0;     ///< dollars received for deliveries
    float suppliesCost = 0;      ///< dollars spent on stock cartons
    float otherCost = 0;         ///< dollars spent on crates, expansions, parcel boxes, vehicles
    float totalProfit = 0;       ///< income minus both costs, as last computed (dollars)

    Ref<Text> customersText;
    Ref<Text> incomeText;
    Ref<Text> suppliesText;
    Ref<Text> othersText;
    Ref<Text> profitText;
    Ref<Text> balanceText;
    glm::vec4 positiveColor{0.18f, 0.72f, 0.33f, 1.0f};  ///< profit at least 0 (linear RGBA)
    glm::vec4 negativeColor{0.86f, 0.22f, 0.20f, 1.0f};  ///< profit below 0 (linear RGBA)

    /// Registers the singleton, then LoadData.
    void OnCreate() override;
    /// The first frame: SetupUI.
    void OnStart() override;
    /// Application pause (true): SaveData. Resume does nothing.
    void OnPause(bool paused) override;

    /// Computes the profit and shows every figure and the player's cash on the labels.
    void SetupUI();
    /// Income minus supplies and other costs (dollars).
    float GetTotalProfit() const;

    /// Copies the five saved figures from the statistics record.
    void LoadData() override;
    /// Copies the five figures into the statistics record and writes the statistics file.
    void SaveData() override;
};
