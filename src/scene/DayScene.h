#pragma once
#include "scene/CoreScene.h"

class DayStatsManager;
class Scene;
class SceneObject;

/// Builds the day cycle's screens and managers into a scene. Call it while
/// the scene is loading, after CoreScene::Build.
///
/// Objects under the canvas `ui`: "UI/DayStats" (inactive) with "Customers",
/// "Income", "Supplies", "Others", "Profit", "Balance", each holding a "Value" label.
/// Manager (inactive until the sequencer switches it on): "Managers/DayStatsManager".
class DayScene
{
public:
    struct Objects
    {
        SceneObject* dayStatsPanel = nullptr;
        DayStatsManager* dayStats = nullptr;
    };

    /// Creates the objects above under `ui` and the manager under the core's "Managers".
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui);
};
