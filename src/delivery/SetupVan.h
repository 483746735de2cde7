#pragma once
#include "core/ILoad.h"
#include "core/ISave.h"
#include "delivery/CargoVehicle.h"

class Button;
class KtVehicleController;
class Text;

/// The delivery van: bought once on the shop computer (saved as
/// isVanBought), boarded with parcels on board, driven by its controller,
/// parked at the shop at the end of a run.
class SetupVan : public CargoVehicle, public ILoad, public ISave
{
public:
    Ref<KtVehicleController> vehicleController;
    Ref<Component> lightController;  ///< the lights, on while driven (their component is another's)
    Ref<Text> vehiclePrice;          ///< the buy control's caption
    Ref<Button> buyButton;

    /// Loads the purchase, shows it on the buy control, takes the rigid body.
    void OnCreate() override;
    /// Until the data manager has started: loads the purchase as soon as its records are read.
    void OnUpdate() override;
    void LoadData() override;
    void SaveData() override;
    /// The buy control's caption and state.
    void CheckUI();
    /// The buy control: pays the price from the cash and keeps the van.
    void BuyVehicle();
    void EnterVehicle() override;
    void ExitVehicle() override;

private:
    bool loaded = false;
};
