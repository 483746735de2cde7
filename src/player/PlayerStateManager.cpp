/*
 * Runs the player as a two-state machine, walking or driving. Events from FPS_Constaints request a
 * change, SwitchState leaves the old state and enters the new one, and OnUpdate forwards each
 * frame to the current state. The states keep no data of their own: they work on the manager's
 * cameras, movement and flags, and each undoes in ExitState what it switched on in EnterState.
 * Both state objects are members of the manager, so currentState points into it and owns nothing.
 */
#include "player/PlayerStateManager.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/VirtualCamera.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"

namespace
{
// Accepts an empty ref, so controls that are not assigned are skipped.
void SetActive(const Ref<SceneObject>& o, bool on)
{
    if (o) o->SetActive(on);
}

UIManager* Ui() { return UIManager::instance.Get(); }
}

void PlayerStateManager::OnCreate()
{
    FPS_Constaints::playerStateEnable.Subscribe(this, &PlayerStateManager::PlayerState);
    FPS_Constaints::driverStateEnable.Subscribe(this, &PlayerStateManager::DriverState);
}

void PlayerStateManager::OnDisable()
{
    FPS_Constaints::playerStateEnable.Unsubscribe(this, &PlayerStateManager::PlayerState);
    FPS_Constaints::driverStateEnable.Unsubscribe(this, &PlayerStateManager::DriverState);
}

void PlayerStateManager::OnStart()
{
    currentState = &playerBaseState;
    currentPlayerStateDebug = PlayerStateDebug::BaseState;
    playerBaseState.EnterState(*this);
}

void PlayerStateManager::OnUpdate()
{
    if (currentState) currentState->UpdateState(*this);
}

void PlayerStateManager::SwitchState(::PlayerState& newState, PlayerStateDebug newStateDebug)
{
    // Exit must come before enter: when the same state is entered again, the reverse order would
    // leave its camera and controls switched off.
    if (currentState) currentState->ExitState(*this);
    currentState = &newState;
    // Entering may switch again at once (a vehicle refusing the boarding): the last switch wins.
    currentPlayerStateDebug = newStateDebug;
    // Must stay the last step. A nested switch made while entering has then set both fields, and
    // nothing here overwrites them.
    newState.EnterState(*this);
}

void PlayerStateManager::DriverState(VehicelType _vehicleType)
{
    // Stored before the switch, because entering the driving state raises enableVehicle with this
    // value.
    vehicleType = _vehicleType;
    SwitchState(playerDriverState, PlayerStateDebug::DriverState);
}

void PlayerStateManager::PlayerState()
{
    // The body is placed before the switch, while the controller that walking disabled on exit is
    // still off. If either ref is empty, walking resumes where the body stands.
    if (playerMovement && afterDriverTransform)
    {
        Transform& body = playerMovement->transform();
        body.SetPosition(afterDriverTransform->transform.position());
        body.SetRotation(afterDriverTransform->transform.rotation());
        if (auto* look = playerMovement->GetComponent<FPS_CameraSetup>()) look->ResetX();
    }
    SwitchState(playerBaseState, PlayerStateDebug::BaseState);
}

void PlayerStateManager::CancelDriving()
{
    // Ignored unless driving, so a stray call does not leave and enter walking again. Unlike
    // PlayerState, it does not move the body.
    if (currentState == &playerDriverState) SwitchState(playerBaseState, PlayerStateDebug::BaseState);
}

// ---- states ----

void PlayerBaseState::EnterState(PlayerStateManager& m)
{
    // The states trade priorities of 1 and 0, so the active state's camera ranks above the other.
    if (m.playerCamera) m.playerCamera->priority = 1;
    if (m.playerMovement)
        if (auto* cc = m.playerMovement->_controller) cc->SetEnabled(true);
    if (auto* ui = Ui()) SetActive(ui->playerControls, true);
}

void PlayerBaseState::UpdateState(PlayerStateManager& m)
{
    // The only call that drives walking, so movement stops while another state is current.
    if (m.playerMovement) m.playerMovement->UpdateMovement();
}

void PlayerBaseState::ExitState(PlayerStateManager& m)
{
    if (m.playerCamera) m.playerCamera->priority = 0;
    if (m.playerMovement)
        if (auto* cc = m.playerMovement->_controller) cc->SetEnabled(false);
    if (auto* ui = Ui()) SetActive(ui->playerControls, false);
}

void PlayerDriverState::EnterState(PlayerStateManager& m)
{
    m.isDriving = true;
    if (m.driverCamera) m.driverCamera->priority = 1;
    if (auto* ui = Ui())
    {
        SetActive(ui->driverControls, true);
        SetActive(ui->shoppingButton, false);
    }
    // Raised last: a listener may refuse and call CancelDriving, whose exit can only undo the
    // flag, camera and controls if they are already set.
    FPS_Constaints::enableVehicle.Raise(m.vehicleType);
}

void PlayerDriverState::UpdateState(PlayerStateManager&) {}

void PlayerDriverState::ExitState(PlayerStateManager& m)
{
    m.isDriving = false;
    if (m.driverCamera) m.driverCamera->priority = 0;
    if (auto* ui = Ui())
    {
        SetActive(ui->shoppingButton, true);
        SetActive(ui->driverControls, false);
    }
}
