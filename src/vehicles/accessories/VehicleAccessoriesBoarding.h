#pragma once
#include "core/VehicelType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class KTVehicleLightControl;

/// Ties a vehicle's accessories to its driving: the camera rig and the
/// accessories' buttons are active exactly while the light control is
/// enabled, which is while the vehicle is driven (not while another vehicle is). The vehicle's own boarding enables and disables the light control;
/// where the scene has none, `followHub` makes this component do it from the
/// hub: boarding `vehicle` (enableVehicle) switches the lights' control on and
/// walking again (playerStateEnable) switches it off.
class VehicleAccessoriesBoarding : public Component
{
public:
    Ref<KTVehicleLightControl> lightController;
    Ref<SceneObject> cameraRig;
    Ref<SceneObject> buttons;  ///< the accessories' on-screen buttons
    VehicelType vehicle = VehicelType::DeliveryVan;
    bool followHub = true;

    /// Subscribes to the hub for good (the handlers act only while `followHub` is set).
    void OnCreate() override;
    void OnDestroy() override;
    /// Every frame: the camera rig and the buttons follow the light control.
    void OnUpdate() override;

    /// Whether the vehicle counts as driven: its light control is enabled.
    bool driven() const;

private:
    void OnEnableVehicle(VehicelType type);
    void OnPlayerState();
    void Follow();
    bool subscribed = false;
};
