#pragma once
#include "scene/CoreScene.h"
#include "scene/DayTuning.h"

class DayHistoryChart;
class DayManager;
class DayStatsManager;
class Scene;
class SceneObject;

/// Builds the day cycle's screens and managers into a scene. Call it while
/// the scene is loading, after CoreScene::Build and HudScene::Build (the top
/// bar's day-end button is wired here).
///
/// Objects under the canvas `ui`: the end-of-day screen "UI/DayEnd"
/// (inactive; a full-screen backdrop) with the figures block "DayStats"
/// ("Customers", "Income", "Supplies", "Others", "Profit", "Balance", each
/// holding a "Value" label, and the history chart "Chart") and the button
/// "Continue". Managers (inactive until the sequencer switches them on):
/// "Managers/DayStatsManager", "Managers/DayManager".
class DayScene
{
public:
    struct Objects
    {
        SceneObject* dayEndScreen = nullptr;
        DayStatsManager* dayStats = nullptr;
        DayManager* dayManager = nullptr;
        DayHistoryChart* chart = nullptr;
        std::string error;  ///< a fault of assets/day.json; empty when built
    };

    /// Creates the objects above under `ui` and the managers under the
    /// core's "Managers"; `daySpeed` above 0 replaces the authored clock pace
    /// (game minutes per second).
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui, float daySpeed = 0.0f,
                         const std::string& tuningFile = "");
};
