#pragma once
#include <vector>

#include "core/VehicelType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// The vehicles in VehicelType order (0 the bike, 1 the van, 2 the motorcycle); hands
/// the player's boarding to the vehicle named by enableVehicle.
class VehicleManager : public Component
{
public:
    std::vector<Ref<SceneObject>> vehicles;

    /// Subscribes EnableVehicle to enableVehicle.
    void OnEnable() override;
    /// Unsubscribes it.
    void OnDisable() override;
    /// The vehicle at the type's place gets the player ("Vehicle Not Found"
    /// without one). A vehicle that refuses leaves the player walking, never
    /// in the driving view without a vehicle.
    void EnableVehicle(VehicelType type);
    /// The vehicle being driven now, or nullptr.
    SceneObject* Driven() const;
    /// The vehicles not being driven (standing where they were left).
    std::vector<SceneObject*> Standing() const;

private:
    /// The player walks on from where they stand.
    void CancelBoarding();
};
