#pragma once

class Collider;

/// A shelving unit that can be placed by the player.
class IMove
{
public:
    virtual ~IMove() = default;
    /// Placement starts: the unit saves itself and tints its placement volume.
    virtual void StartMove() = 0;
    /// The unit's placement volume (enabled by the placement start), or nullptr.
    virtual Collider* GetCollider() = 0;
};
