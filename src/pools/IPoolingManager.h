#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "pools/PoolName.h"

class TrailRenderer;

/// What a pool hands out: objects placed and switched on, projectiles and trails.
class IPoolingManager
{
public:
    virtual ~IPoolingManager() = default;
    /// Recycles the front object of the pool, placed and activated.
    virtual void SpawnObject(const glm::vec3& position, const glm::quat& rotation, PoolName poolName) = 0;
    /// As SpawnObject, then aims it along `direction` and gives it an impulse of `direction` × `force`.
    virtual void SpawnObjectBullet(const glm::vec3& position, const glm::quat& rotation, PoolName poolName,
                                   float force, const glm::vec3& direction) = 0;
    /// As SpawnObject, returning the object's trail renderer (or none).
    virtual TrailRenderer* SpawnBulletTrail(const glm::vec3& position, const glm::quat& rotation,
                                            PoolName poolName) = 0;
};
