#pragma once
#include <array>
#include <string_view>

#include "core/VehicelType.h"
#include "platform/scene/Component.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerState.h"

class FPS_Movement;
class VirtualCamera;

/// Switches the player between walking and driving.
class PlayerStateManager : public Component
{
public:
    enum class PlayerStateDebug
    {
        BaseState = 0,
        DriverState = 1,
    };

    Ref<FPS_Movement> playerMovement;
    PlayerStateDebug currentPlayerStateDebug = PlayerStateDebug::BaseState;
    Ref<VirtualCamera> playerCamera;
    Ref<VirtualCamera> driverCamera;
    bool isDriving = false;
    VehicelType vehicleType{};
    Ref<SceneObject> afterDriverTransform;
    ::PlayerState* currentState = nullptr;
    PlayerBaseState playerBaseState;
    PlayerDriverState playerDriverState;

    void OnCreate() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Exit the current state, then enter the new one (even when it is the same).
    void SwitchState(::PlayerState& newState, PlayerStateDebug newStateDebug);
    /// Hub handler: the player gets into this vehicle.
    void DriverState(VehicelType _vehicleType);
    /// Hub handler: the player got out; back to walking at afterDriverTransform.
    void PlayerState();
    /// Back to walking where the player stands (a vehicle refused the boarding).
    void CancelDriving();
};

template <>
struct EnumNames<PlayerStateManager::PlayerStateDebug>
{
    static constexpr std::array<std::string_view, 2> names{"BaseState", "DriverState"};
};
