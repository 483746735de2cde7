/*
 * Marks the open destinations of a delivery run and drops a marker when its destination is
 * removed. SpawnWaypoints builds the markers from the destination manager's live list;
 * RemoveWaypoints later erases from that list and from waypoints at one index, so both must keep
 * the same length and order. The way-back marker stays apart in finalWaypoint, and CarPark gives
 * it the start point stored by the last SpawnWaypoints.
 */
#include "delivery/WaypointManager.h"

#include <algorithm>

#include "core/FPS_Constaints.h"
#include "delivery/DestinationClass.h"
#include "delivery/DestinationManager.h"
#include "delivery/Waypoint.h"
#include "platform/log/Log.h"

void WaypointManager::OnEnable() { FPS_Constaints::startSpawningWaypoints.Subscribe(this, &WaypointManager::SpawnWaypoints); }

void WaypointManager::OnDisable()
{
    FPS_Constaints::startSpawningWaypoints.Unsubscribe(this, &WaypointManager::SpawnWaypoints);
}

SceneObject& WaypointManager::MakeMarker(Transform& target)
{
    SceneObject& m = scene().Instantiate(wayPointPrefab, wayPointParent.Get());
    if (auto* w = m.GetComponent<Waypoint>())
    {
        w->mainCamera = mainCamera;
        w->startPoint = waypointStart;
        w->target = Ref<SceneObject>(&target.gameObject());
        w->startWaypoint = true;
    }
    m.SetActive(true);
    return m;
}

void WaypointManager::SpawnWaypoints(Transform& startTransform)
{
    waypointStart = Ref<SceneObject>(&startTransform.gameObject());
    DestinationManager* d = DestinationManager::instance.Get();
    if (!d) return;
    // Points at the manager's own list, not a copy, so the erase in RemoveWaypoints shortens it
    // for the manager too.
    destinations = &d->currentDestinations;
    // Markers left from an earlier run are not this run's.
    for (Ref<SceneObject>& old : waypoints)
        if (SceneObject* o = old.Get()) scene().Destroy(*o);
    waypoints.clear();
    for (const auto& address : *destinations)
    {
        SceneObject* point = address ? address->destinationPoint.Get() : nullptr;
        if (!point)
        {
            // An empty entry holds the place: if the second of three destinations has no point,
            // the third one's marker still sits at index 2.
            waypoints.emplace_back();
            continue;
        }
        point->SetActive(true);
        waypoints.emplace_back(&MakeMarker(point->transform));
    }
}

void WaypointManager::CarPark(Transform& carPark)
{
    // A repeated call replaces the earlier marker instead of adding a second.
    if (SceneObject* old = finalWaypoint.Get()) scene().Destroy(*old);
    finalWaypoint = Ref<SceneObject>(&MakeMarker(carPark));
}

void WaypointManager::ResetWaypoints()
{
    if (SceneObject* f = finalWaypoint.Get()) scene().Destroy(*f);
    finalWaypoint = Ref<SceneObject>();
}

void WaypointManager::RemoveWaypoints(DestinationClass& address)
{
    if (!destinations) return;
    auto it = std::ranges::find_if(*destinations, [&](const auto& d) { return d.get() == &address; });
    if (it == destinations->end())
    {
        Log::InfoF("RemoveWaypoints: '{}' has no marker", address.destinationName);
        return;
    }
    // The index is taken before the erase, which invalidates the iterator. The erase may also free
    // the address if the list was its last owner, so it is not used below.
    auto i = static_cast<size_t>(it - destinations->begin());
    destinations->erase(it);
    if (i < waypoints.size())
    {
        if (SceneObject* m = waypoints[i].Get()) scene().Destroy(*m);
        waypoints.erase(waypoints.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
