#pragma once
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Collider;
class MeshRenderer;
class MoveFurniture;

/// The placement volume of a shelving unit (a trigger around its footprint,
/// reaching just under its base). While the unit is being placed, anything
/// overlapping it except the shop floor and the unit's own parts blocks the
/// placement, and so does standing off the shop floor (outside, over the
/// street or the grass); the volume's look shows free or blocked.
class FurnitureCollider : public Component
{
public:
    bool isColliding = false;        ///< something blocks the placement
    Ref<MoveFurniture> moveFurniture;///< the unit it belongs to
    Ref<Collider> checkCollision;    ///< the collider blocking now, if any
    Ref<MeshRenderer> modelRenderer; ///< shows the placement state
    MaterialRef defaultMaterial;     ///< the look while the unit stands
    MaterialRef canPlaceMaterial;    ///< the look while it is moved and free
    MaterialRef cannotPlaceMaterial; ///< the look while it is moved and blocked

    /// Names of the shop floor: overlapping it never blocks.
    static constexpr const char* kFloorLayer = "Environment/Ground";
    static constexpr const char* kFloorTag = "FootSteps/Indoors";

    /// Every step a collider overlaps: while moving, it blocks unless it is the shop floor or part of the unit.
    void OnTriggerStay(Collider& other) override;
    /// The first step of an overlap counts as one of its steps.
    void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
    /// Before each physics step, while moving: off the shop floor in the last step is blocked.
    void OnPhysicsStep() override;
    /// A collider left: while moving and blocked, the volume is free again (the next step re-checks).
    void OnTriggerExit(Collider& other) override;

    /// True when `other` would block this unit's placement.
    bool Blocks(const Collider& other) const;
    /// True when `other` is the shop floor.
    bool IsShopFloor(const Collider& other) const;
    bool offFloor = false;           ///< the volume did not touch the shop floor in the last step
    /// The look of a standing unit.
    void ShowDefault();
    /// The look of a unit being placed where it may stand.
    void ShowFree();
    /// The look of a unit being placed where it may not stand.
    void ShowBlocked();

private:
    void Show(const MaterialRef& material);
    bool Moving() const;
    bool floorSeen = false;
};
