#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class SceneObject;
class SplineContainer;

/// Releases a pedestrian at random intervals: takes an inactive one from the
/// "Npc" pool, puts it on a path picked at random and starts it walking. The
/// release loop starts once, at creation, and keeps going while `startNpc`.
class NpcManager : public Component
{
public:
    /// The first manager created; empty once it is destroyed.
    static inline Ref<NpcManager> instance;

    bool startNpc = true;                 ///< the release loop keeps going while true
    float minTime = 4.0f, maxTime = 8.0f; ///< bounds of the wait before each release, game seconds (both included)
    Ref<SceneObject> currentNpc;          ///< the pedestrian released last
    Ref<SplineContainer> splineContainer; ///< the walking paths
    int releases = 0;                     ///< releases attempted (skipped ones included)
    int skipped = 0;                      ///< releases for which the pool had no free pedestrian

    /// Registers the manager and starts SpawnNpc.
    void OnCreate() override;
    void OnDestroy() override;
    /// The release loop: while `startNpc`, wait GetNewSpawnTImer game seconds, then LoadNpc.
    Routine SpawnNpc();
    /// Releases one pedestrian now, on a path drawn at random (drawn even when the pool has none free).
    void LoadNpc();
    /// A wait drawn uniformly from minTime to maxTime, both included, game seconds.
    float GetNewSpawnTImer() const;
};
