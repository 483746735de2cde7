#pragma once

class PlayerStateManager;

/// A state of the player: walking or driving. Each receives the manager.
class PlayerState
{
public:
    virtual ~PlayerState() = default;
    virtual void EnterState(PlayerStateManager& playerState) = 0;
    virtual void UpdateState(PlayerStateManager& playerState) = 0;
    virtual void ExitState(PlayerStateManager& playerState) = 0;
};

/// Walking: the first-person camera, the character controller and the walking controls.
class PlayerBaseState : public PlayerState
{
public:
    void EnterState(PlayerStateManager& playerState) override;
    void UpdateState(PlayerStateManager& playerState) override;
    void ExitState(PlayerStateManager& playerState) override;
};

/// Driving: the driving camera and controls; the vehicle's own components drive.
class PlayerDriverState : public PlayerState
{
public:
    void EnterState(PlayerStateManager& playerState) override;
    void UpdateState(PlayerStateManager& playerState) override;
    void ExitState(PlayerStateManager& playerState) override;
};
