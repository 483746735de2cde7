#pragma once
#include <string>

#include "scene/CoreScene.h"

class NpcManager;
class PoolingManager;
class Scene;
class SplineContainer;

/// Builds the pools and the street pedestrians into a scene. Call it while
/// the scene is loading, after CoreScene::Build and ShopScene::Build.
///
/// The authored values come from `file` (empty: assets/pedestrians.json):
/// the "Npc" pool's size and switch, the release waits, the walking speed and
/// gait, the walking paths along the pavements and across the crossings, and
/// the character models. A faulty file is `error` (naming the file and
/// field), and nothing is built: the world refuses to start.
///
/// Objects: "Managers/PoolingManager" (inactive until the sequencer switches
/// it on; it then builds "Managers/PoolingManager/Npc" with the pooled,
/// inactive pedestrians), "Managers/NpcManager" (likewise; its release loop
/// starts when it is switched on), "Town/Walkways" with the SplineContainer
/// of the paths, "Town/Crossing<n>" the zebra stripes across the road.
class PoolsScene
{
public:
    struct Objects
    {
        PoolingManager* pooling = nullptr;
        NpcManager* npcs = nullptr;
        SplineContainer* paths = nullptr;
        std::string error;
    };

    /// The file shipped with the game.
    static std::string DefaultFile();
    /// Creates the objects above.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, const std::string& file = "");
};
