/*
 * Paid cart lines enter a first-in, first-out queue, and a single coroutine works through it.
 * AddList starts that coroutine only when none is running; otherwise the running one finds the new
 * lines in the queue by itself. Deliver takes a line, waits before each object, calls Spawn, and
 * moves to the next delivery point when the line is finished. Both share currentDelivering, which
 * must hold the line before the coroutine starts.
 */
#include "shop/DeliveryManager.h"

#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace
{
constexpr float kProbeHeight = 3.0f;  // metres above a point from which its pile is found
constexpr float kStackGap = 0.02f;    // metres left between a new object and what it lands on
}

void DeliveryManager::OnEnable() { FPS_Constaints::cartList.Subscribe(this, &DeliveryManager::AddList); }

void DeliveryManager::OnDisable() { FPS_Constaints::cartList.Unsubscribe(this, &DeliveryManager::AddList); }

void DeliveryManager::OnStart() { itemQueue.clear(); }

void DeliveryManager::AddList(std::vector<CartItem>& items)
{
    Log::InfoF("item cart count: {}", items.size());
    for (const CartItem& line : items)
    {
        spawningItems.push_back(line);
        itemQueue.push_back(line);
    }
    queueCount = static_cast<int>(itemQueue.size());
    // A second routine would share currentDelivering with the first and count the same line twice.
    if (isDelivering || itemQueue.empty()) return;
    currentDelivering = itemQueue.front();
    itemQueue.pop_front();
    hasCurrent = true;
    currentTime = currentDelivering.itemProduct ? currentDelivering.itemProduct->deliveryTime : 0.0f;
    isDelivering = true;
    StartRoutine(Deliver());
}

void DeliveryManager::AdvanceSpawnPoint()
{
    spawnPointIndex += 1;
    // With three points the index runs 0, 1, 2, 0; with none it stays 0 and SpawnPosition returns
    // the origin.
    if (spawnPointIndex > static_cast<int>(itemSpawnPoints.size()) - 1) spawnPointIndex = 0;
}

glm::vec3 DeliveryManager::SpawnPosition(int index) const
{
    if (index < 0 || index >= static_cast<int>(itemSpawnPoints.size())) return glm::vec3(0.0f);
    const SceneObject* point = itemSpawnPoints[static_cast<size_t>(index)].Get();
    if (!point) return glm::vec3(0.0f);
    glm::vec3 at = point->transform.position();
    // What already stands on the point (an earlier carton of the line, a crate
    // nobody has moved): the new object lands on top of it, not inside it.
    RaycastHit hit;
    // The ray ends at the point's own height, so only surfaces above it count: a carton top at 0.5
    // puts the next object at 0.52. An empty mask skips the search.
    if (stackOn.value && Physics::Raycast(at + glm::vec3(0, kProbeHeight, 0), {0, -1, 0}, kProbeHeight, stackOn, hit))
        at.y = hit.point.y + kStackGap;
    return at;
}

void DeliveryManager::Spawn()
{
    if (!currentDelivering.itemPrefab.build) return;
    // Relies on the enum order: SingleRack and each kind after it is treated as a crate.
    const bool crate = static_cast<int>(currentDelivering.itemType) >= static_cast<int>(Item::SingleRack);
    SceneObject* parent = crate && crateParent ? crateParent.Get() : spawnParent.Get();
    SceneObject& obj = scene().Instantiate(currentDelivering.itemPrefab, SpawnPosition(spawnPointIndex),
                                           glm::quat(1, 0, 0, 0), parent);
    if (currentDelivering.itemProduct)
        obj.name = currentDelivering.itemPrefab.name.empty() ? currentDelivering.itemProduct->objectName
                                                             : currentDelivering.itemPrefab.name;
    obj.SetActive(true);
    ++createdCount;
}

Routine DeliveryManager::Deliver()
{
    if (!hasCurrent) co_return;
    int i = 0;
    for (;;)
    {
        // A loop rather than a single test, so that a line with no cartons is passed over without
        // waiting or spawning.
        while (i >= currentDelivering.itemCount)
        {
            AdvanceSpawnPoint();
            // The finished line is the oldest one received.
            if (!spawningItems.empty()) spawningItems.erase(spawningItems.begin());
            hasCurrent = !itemQueue.empty();
            if (hasCurrent)
            {
                currentDelivering = itemQueue.front();
                itemQueue.pop_front();
            }
            else
                currentDelivering = CartItem{};
            queueCount = static_cast<int>(itemQueue.size());
            if (!hasCurrent)
            {
                isDelivering = false;
                co_return;
            }
            i = 0;
        }
        // The wait comes first, so even the first object of a delivery appears one interval after
        // payment.
        co_await WaitSeconds(spawnInterval);
        Spawn();
        ++i;
    }
}
