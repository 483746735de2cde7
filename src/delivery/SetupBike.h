#pragma once
#include "delivery/CargoVehicle.h"

class BicycleVehicle;

/// The delivery bike: usable from the start, ridden with parcels on board
/// by its controller, parked by the shop at the end of a run. Nothing of it is saved.
class SetupBike : public CargoVehicle
{
public:
    Ref<BicycleVehicle> bikeController;
    Ref<SceneObject> bikeCharacter;  ///< the rider, shown while ridden
    Ref<SceneObject> bikeHelmet;

    void EnterVehicle() override;
    void ExitVehicle() override;
};
