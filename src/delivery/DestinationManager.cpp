#include "delivery/DestinationManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "day/DayStatsManager.h"
#include "delivery/DeliveryCollider.h"
#include "delivery/WaypointManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "store/StoreManager.h"

void DestinationManager::OnCreate()
{
    SingletonManager<DestinationManager>::OnCreate();
    if (IsDuplicate()) return;
    FPS_Constaints::addToCurrentDestinationsList.Subscribe(this, &DestinationManager::AddToDestinations);
    FPS_Constaints::removeDestination.Subscribe(this, &DestinationManager::RemoveFromDestinations);
}

void DestinationManager::OnDisable()
{
    FPS_Constaints::addToCurrentDestinationsList.Unsubscribe(this, &DestinationManager::AddToDestinations);
    FPS_Constaints::removeDestination.Unsubscribe(this, &DestinationManager::RemoveFromDestinations);
}

DestinationClass* DestinationManager::GetDestination()
{
    // Drawing among the free addresses gives each the same chance as drawing
    // again and again over all of them, and ends when none is free.
    std::vector<DestinationClass*> free;
    for (const auto& d : destinations)
        if (d && d->IsFree()) free.push_back(d.get());
    if (free.empty()) return nullptr;
    DestinationClass* picked = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    picked->inOrderQueue = true;
    return picked;
}

int DestinationManager::FreeCount() const
{
    return static_cast<int>(std::ranges::count_if(destinations, [](const auto& d) { return d && d->IsFree(); }));
}

std::shared_ptr<DestinationClass> DestinationManager::Find(const DestinationClass& address) const
{
    for (const auto& d : destinations)
        if (d.get() == &address) return d;
    return nullptr;
}

void DestinationManager::AddToDestinations(DestinationClass& address)
{
    std::shared_ptr<DestinationClass> shared = Find(address);
    if (!shared)
    {
        Log::ErrorF("AddToDestinations: '{}' is not an address of the town", address.destinationName);
        return;
    }
    address.isDestinationSet = true;
    if (SceneObject* point = address.destinationPoint.Get())
        if (auto* drop = point->GetComponent<DeliveryCollider>()) drop->destinationClass = &address;
    // A run lists each address once, however many times its parcel is loaded.
    if (std::ranges::find(currentDestinations, shared) == currentDestinations.end()) currentDestinations.push_back(shared);
}

void DestinationManager::RemoveFromDestinations(DestinationClass& address)
{
    if (!address.isDestinationSet)
    {
        Log::InfoF("RemoveFromDestinations: '{}' is no open destination; nothing paid", address.destinationName);
        return;
    }
    address.isDestinationSet = false;
    address.inOrderQueue = false;
    const float paid = address.amountPayable;
    // The parcel's products leave the shop's shelves and its price comes in as
    // one write, so a restart finds either the products back and no payment or
    // the payment once and no products.
    DataManager* data = DataManager::instance.Get();
    if (data) data->BeginBatch();
    if (StoreManager* store = StoreManager::instance.Get()) store->ReleaseParcel(address);
    FPS_Constaints::updateCash.Raise(paid);
    if (DayStatsManager* stats = DayStatsManager::instance.Get())
    {
        stats->satisfiedCustomers += 1;
        stats->sessionIncome += paid;
    }
    address.amountPayable = 0;
    if (data) data->EndBatch();
    WaypointManager* markers = waypointManager.Get();
    if (markers) markers->RemoveWaypoints(address);
    std::erase_if(currentDestinations, [&](const auto& d) { return d.get() == &address; });
    if (currentDestinations.empty())
    {
        isFinalDestination = true;
        SceneObject* end = endDestination.Get();
        if (end) end->SetActive(true);
        if (end && markers) markers->CarPark(end->transform);
    }
}
