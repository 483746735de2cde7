#pragma once
#include <deque>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "shop/CartItem.h"

class SceneObject;

/// Turns a paid cart into objects in the shop: the lines arrive through the
/// hub (cartList), wait in a queue, and their cartons (or crates) are created
/// one by one every `spawnInterval` game seconds at the delivery points,
/// all of one line at one point and the next line at the next point.
/// Nothing is saved: what is created saves itself.
class DeliveryManager : public Component
{
public:
    bool isDelivering = false;              ///< a delivery routine runs
    float currentTime = 0.0f;               ///< deliveryTime of the product that started a delivery (not read)
    CartItem currentDelivering;             ///< the line being created (itemCount 0 when idle)
    bool hasCurrent = false;                ///< currentDelivering holds a line
    int spawnPointIndex = 0;                ///< delivery point in use (authored start)
    std::vector<Ref<SceneObject>> itemSpawnPoints;  ///< the delivery points, authored
    std::vector<CartItem> spawningItems;    ///< lines received and not finished, oldest first (the current one included)
    int queueCount = 0;                     ///< lines waiting, as last written (not read)
    std::deque<CartItem> itemQueue;         ///< lines waiting for their turn
    float spawnInterval = 0.25f;            ///< game seconds before each object (authored pace)
    LayerMask stackOn;                      ///< what a new object is put on top of when it stands on the point
    Ref<SceneObject> spawnParent;           ///< parent of created cartons (none: the scene root)
    Ref<SceneObject> crateParent;           ///< parent of created furniture crates (lines of unit kinds)

    /// Objects created so far in this run.
    int createdCount = 0;

    /// Subscribes AddList to cartList.
    void OnEnable() override;
    /// Unsubscribes AddList.
    void OnDisable() override;
    /// Starts with an empty queue.
    void OnStart() override;

    /// Queues the paid lines and starts delivering unless a delivery runs (handler of cartList).
    void AddList(std::vector<CartItem>& items);
    /// Moves to the next delivery point, back to 0 after the last.
    void AdvanceSpawnPoint();
    /// Where the next object at delivery point `index` goes: the point, or on top of what stands on it.
    glm::vec3 SpawnPosition(int index) const;

private:
    Routine Deliver();
    void Spawn();
};
