/*
 * Reuses prebuilt objects by rotating one queue per pool. StartPool fills poolDictionary at
 * creation; the spawn methods then take their object through Cycle and place it. GetSpawnObject
 * refuses an object that is still active and leaves activation to its caller, while the others
 * take the front object even if it is in use. No call reports a release to the queue: the object's
 * active flag is the only record of it.
 */
#include "pools/PoolingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void PoolingManager::OnCreate()
{
    // The scene holds one manager; a second one takes the registration over.
    Instance = Ref<PoolingManager>(this);
    StartPool();
}

void PoolingManager::OnDestroy()
{
    // Checked first, so that destroying a manager that was replaced leaves its successor
    // registered.
    if (Instance.Get() == this) Instance.Reset();
}

void PoolingManager::StartPool()
{
    poolDictionary.clear();
    Scene& s = scene();
    for (const Pool& pool : Pools)
    {
        const std::string key = EnumName(pool.name);
        SceneObject& holder = s.Instantiate(pool.ObjectGroup, &gameObject());
        holder.name = key;
        std::deque<Ref<SceneObject>> queue;
        // A pool without templates ends up with an empty queue, for which Cycle logs an error and
        // returns null.
        for (int i = 0; i < pool.sizeEach && !pool.poolObject.empty(); ++i)
        {
            const int pick = Random::Range(0, static_cast<int>(pool.poolObject.size()));
            SceneObject& copy = s.Instantiate(pool.poolObject[static_cast<size_t>(pick)], &holder);
            copy.SetActive(false);
            queue.emplace_back(&copy);
        }
        poolDictionary[key] = std::move(queue);
    }
}

std::deque<Ref<SceneObject>>* PoolingManager::Queue(PoolName poolName)
{
    // Looks up with find because operator[] would insert an empty queue under an unknown name.
    auto it = poolDictionary.find(EnumName(poolName));
    return it == poolDictionary.end() ? nullptr : &it->second;
}

const std::deque<Ref<SceneObject>>* PoolingManager::Find(PoolName poolName) const
{
    auto it = poolDictionary.find(EnumName(poolName));
    return it == poolDictionary.end() ? nullptr : &it->second;
}

// With A, B and C queued, three calls return A, B and C, and the fourth returns A again.
SceneObject* PoolingManager::Cycle(PoolName poolName)
{
    auto* queue = Queue(poolName);
    if (!queue || queue->empty())
    {
        Log::ErrorF("No pool \"{}\" to hand out from", EnumName(poolName));
        return nullptr;
    }
    Ref<SceneObject> front = queue->front();
    queue->pop_front();
    queue->push_back(front);
    // A reference that yields null has still gone to the back, so the next call reaches the entry
    // behind it; the spawn methods check for null.
    return front.Get();
}

void PoolingManager::SpawnObject(const glm::vec3& position, const glm::quat& rotation, PoolName poolName)
{
    if (!startPool) return;
    SceneObject* obj = Cycle(poolName);
    if (!obj) return;
    // Placed before activation, so that OnEnable code finds the object at its new position.
    obj->transform.SetPositionAndRotation(position, rotation);
    obj->SetActive(true);
}

SceneObject* PoolingManager::GetSpawnObject(const glm::vec3& position, const glm::quat& rotation, PoolName poolName)
{
    if (!startPool) return nullptr;
    SceneObject* obj = Cycle(poolName);
    if (!obj) return nullptr;
    // Only the front object is considered: with A active and B free, this call returns null and
    // the next one reaches B.
    if (obj->activeSelf())
    {
        Log::Info("No disabled Available");
        return nullptr;
    }
    obj->transform.SetPositionAndRotation(position, rotation);
    return obj;
}

void PoolingManager::SpawnObjectBullet(const glm::vec3& position, const glm::quat& rotation, PoolName poolName,
                                       float force, const glm::vec3& direction)
{
    if (!startPool) return;
    SceneObject* obj = Cycle(poolName);
    if (!obj) return;
    obj->transform.SetPositionAndRotation(position, rotation);
    // A direction of almost no length cannot be normalised, so the rotation passed in stays.
    if (glm::length(direction) > 1e-6f)
    {
        const glm::vec3 dir = glm::normalize(direction);
        // Turn the forward axis (+z) onto the direction: yaw towards x, pitch down for a falling aim.
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
        // Aiming along (1, 0, 0) gives yaw 90 and pitch 0; along (0, -1, 1) it gives yaw 0 and
        // pitch 45. The clamp keeps rounding from pushing the value past 1, where asin returns
        // NaN.
        const float pitch = glm::degrees(std::asin(std::clamp(-dir.y, -1.0f, 1.0f)));
        obj->transform.SetRotation(EulerMath::FromEuler({pitch, yaw, 0.0f}));
    }
    obj->SetActive(true);
    // Uses the direction as passed, not the normalised one, so its length counts: length 2 with
    // force 5 makes an impulse of 10.
    if (auto* body = obj->GetComponent<Rigidbody>()) body->AddForce(direction * force, ForceMode::Impulse);
}

TrailRenderer* PoolingManager::SpawnBulletTrail(const glm::vec3& position, const glm::quat& rotation, PoolName poolName)
{
    if (!startPool) return nullptr;
    SceneObject* obj = Cycle(poolName);
    if (!obj) return nullptr;
    // Through the origin first, so the trail does not streak from the old place.
    obj->transform.SetPosition(glm::vec3(0.0f));
    obj->transform.SetPosition(position);
    obj->transform.SetRotation(rotation);
    obj->SetActive(true);
    return obj->GetComponent<TrailRenderer>();
}

void PoolingManager::ResetPool(PoolName poolName)
{
    if (auto* queue = Queue(poolName))
        for (auto& obj : *queue)
            if (SceneObject* o = obj.Get()) o->SetActive(false);
}

// An entry whose reference is empty counts neither here nor in InUseCount, so the two can add up
// to less than the queue's length.
int PoolingManager::FreeCount(PoolName poolName) const
{
    int n = 0;
    if (const auto* queue = Find(poolName))
        for (const auto& obj : *queue)
            if (obj.Get() && !obj->activeSelf()) ++n;
    return n;
}

int PoolingManager::InUseCount(PoolName poolName) const
{
    int n = 0;
    if (const auto* queue = Find(poolName))
        for (const auto& obj : *queue)
            if (obj.Get() && obj->activeSelf()) ++n;
    return n;
}
