#pragma once

class Collider;

/// A shelving unit that can be placed by the player.
class IMove
{
public:
    virtual ~IMove() = default;
    /// Placement starts: the unit saves itself and tints its placement volume.
    virtual void StartMove() = 0;
    /// The place button: puts the unit down, or refuses while it is blocked.
    virtual void EndMove() = 0;
    /// Turns the unit's model about its vertical axis by `yRotate` degrees (tweened).
    virtual void RotateY(float yRotate) = 0;
    /// The unit's placement volume (enabled by the placement start), or nullptr.
    virtual Collider* GetCollider() = 0;
};
