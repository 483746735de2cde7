#pragma once
#include <memory>
#include <vector>

#include "core/SingletonManager.h"
#include "delivery/DestinationClass.h"
#include "platform/scene/Ref.h"

class WaypointManager;

/// The town's delivery addresses: it hands a free address to each new order,
/// keeps the open destinations of the current run in loading order and takes
/// the payment when a parcel is delivered. Nothing of it is saved.
class DestinationManager : public SingletonManager<DestinationManager>
{
public:
    bool isFinalDestination = false;  ///< every open destination has been served; the way back is pending
    Ref<SceneObject> endDestination;  ///< the shop's end point, off while a run has open destinations
    /// Every address of the town, in authored order (records live as long as the manager).
    std::vector<std::shared_ptr<DestinationClass>> destinations;
    /// The open destinations, in the order their parcels were loaded.
    std::vector<std::shared_ptr<DestinationClass>> currentDestinations;
    Ref<WaypointManager> waypointManager;  ///< the run's markers

    /// Registers the singleton; subscribes addToCurrentDestinationsList and removeDestination.
    void OnCreate() override;
    /// Unsubscribes both.
    void OnDisable() override;

    /// A uniformly drawn free address, marked as carrying an order; nullptr
    /// (and nothing marked) when every address is taken.
    DestinationClass* GetDestination();
    /// Number of addresses free for a new order.
    int FreeCount() const;
    /// Handler of addToCurrentDestinationsList: the address becomes an open destination of the run.
    void AddToDestinations(DestinationClass& address);
    /// Handler of removeDestination (delivery at the drop-off point): the
    /// customer pays, a satisfied customer is counted and the address is
    /// free; the last one served switches the shop's end point on. An address
    /// that is no open destination is paid nothing (logged), however often it is raised.
    void RemoveFromDestinations(DestinationClass& address);

    /// The shared record of `address`, or nullptr when it is none of this manager's.
    std::shared_ptr<DestinationClass> Find(const DestinationClass& address) const;
};
