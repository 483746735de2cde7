#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "pools/IPoolingManager.h"
#include "pools/Pool.h"

class SceneObject;

/// Builds, once at its creation, a fixed number of inactive copies of each
/// pool's templates and hands them out again and again: pools never grow and
/// nothing they hold is destroyed. A pooled object is free exactly while it is
/// inactive; its user releases it by deactivating it.
///
/// Each pool is a first-in-first-out queue under the text of its PoolName
/// ("Npc"); every hand-out takes the front object and puts it at the back,
/// whatever the outcome, so repeated calls cycle through the pool.
class PoolingManager : public Component, public IPoolingManager
{
public:
    /// The registered manager; empty once it is destroyed.
    static inline Ref<PoolingManager> Instance;

    bool startPool = true;     ///< when false every hand-out does nothing and returns nothing
    std::vector<Pool> Pools;   ///< the pools to build, in order
    std::map<std::string, std::deque<Ref<SceneObject>>> poolDictionary;

    /// Registers this manager in Instance (a second one takes over the
    /// registration), then StartPool.
    void OnCreate() override;
    void OnDestroy() override;

    /// Builds every pool: a holder named after the pool under this object,
    /// `sizeEach` inactive copies of randomly picked templates under it.
    void StartPool();
    void SpawnObject(const glm::vec3& position, const glm::quat& rotation, PoolName poolName) override;
    /// Hands out the front object only if it is inactive: placed, still
    /// inactive. Otherwise logs "No disabled Available" and returns none.
    SceneObject* GetSpawnObject(const glm::vec3& position, const glm::quat& rotation, PoolName poolName);
    void SpawnObjectBullet(const glm::vec3& position, const glm::quat& rotation, PoolName poolName, float force,
                           const glm::vec3& direction) override;
    TrailRenderer* SpawnBulletTrail(const glm::vec3& position, const glm::quat& rotation, PoolName poolName) override;
    /// Does nothing.
    void ResetAllPools() {}
    /// Deactivates every object of the pool, leaving its order unchanged.
    void ResetPool(PoolName poolName);

    /// The pool's queue, or none when it was not built.
    const std::deque<Ref<SceneObject>>* Find(PoolName poolName) const;
    /// Objects of the pool that are inactive (free) and active (in use).
    int FreeCount(PoolName poolName) const;
    int InUseCount(PoolName poolName) const;

private:
    std::deque<Ref<SceneObject>>* Queue(PoolName poolName);
    /// Takes the front object off the queue and puts it at the back; none for an empty or unknown pool.
    SceneObject* Cycle(PoolName poolName);
};
