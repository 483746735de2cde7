#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "core/InteractState.h"
#include "interaction/MoveFurnitureState.h"
#include "interaction/ParcelProductState.h"
#include "interaction/PickupState.h"
#include "interaction/UnequippedState.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

class Camera;
class Collider;
class Interaction;
class PlayerStateManager;
class SceneObject;

/// What the player has in hand and what can be done with it: one of four
/// states (empty-handed, carrying a carton or crate, carrying a parcel box,
/// placing a shelving unit), the probe that focuses the interactable under
/// the crosshair, and the hand operations (pick up, drop, throw, dispose,
/// load into a vehicle). Sits on the player's view rig; its forward is the
/// view direction. Every walking frame: the probe, then the state's step;
/// nothing at all while the player drives. Main thread only.
///
/// Field values are authored by the scene. Calls on other owners that this
/// folder cannot name are scene-wired hooks (removeBox, removeActiveOrder,
/// loadingTutorialHint); an unset hook is skipped.
class InteractionStateMachine : public Component
{
public:
    Ref<Camera> playerCamera;                ///< view of the probe and of the placement ray
    Ref<Interaction> currentInteractable;    ///< the focused interactable
    LayerMask currentInteractableLayer;      ///< layers the probe may hit now (set by every state's entry)
    float interactionDistance = 0.0f;        ///< probe and placement ray length, metres
    LayerMask unequippedLayer;               ///< probe layers when empty-handed
    LayerMask pickedUpLayer;                 ///< probe layers when carrying a carton or crate
    LayerMask onProductLayer;                ///< probe layers when carrying a parcel box
    InteractState currentStateDebug = InteractState::UnEquipped;
    InteractionState* currentState = nullptr;
    bool isPickedUp = false;                 ///< something is in hand
    Ref<Interaction> pickUpObject;           ///< the interactable in hand (or last in hand)
    Ref<SceneObject> pickUpParent;           ///< the hand point
    float throwStrength = 0.0f;              ///< throw force factor, newtons
    Ref<SceneObject> trashCanPoint;          ///< where disposed boxes jump to
    bool isMoving = false;                   ///< a shelving unit is being placed
    Ref<SceneObject> moveObject;             ///< the unit being placed (its root)
    float yOffset = 0.0f;                    ///< world height of a unit while placing, metres
    LayerMask moveLayer;                     ///< layers the placement ray may hit (the floor)
    LayerMask releaseBlockers;               ///< what a dropped or thrown object must stay on the player's side of (walls)
    Ref<SceneObject> inStoreParent;          ///< parent of placed units
    Ref<Collider> colliderObject;            ///< the unit interactable's collider, a trigger while placing
    Ref<PlayerStateManager> playerStateManager;  ///< read for isDriving

    UnequippedState unequippedState;
    PickupState pickedupState;
    ParcelProductState parcelProductState;
    MoveFurnitureState furnitureMoveState;

    /// The store's box records: forget this disposed box (its record leaves the box file).
    std::function<void(SceneObject&)> removeBox;
    /// The order side: the active order is finished (the parcel was loaded).
    std::function<void()> removeActiveOrder;
    /// The tutorial's extra work at its loading step (arrow to the bike, message).
    std::function<void()> loadingTutorialHint;

    /// Timing of the hand's tweens, game seconds, and the jump height, metres.
    static constexpr float kHoldTweenSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 0.5f;
    static constexpr float kDisposeDestroyDelay = 1.0f;

    /// Enters the empty-handed state.
    void OnCreate() override;
    /// Subscribes SetNewState to pickupObject and UnboxFurniture to unboxFurniture.
    void OnEnable() override;
    /// Unsubscribes both.
    void OnDisable() override;
    /// Every frame: nothing while driving; otherwise the probe, then the state's step.
    void OnUpdate() override;

    /// Switches to the state of `_newState`; a value outside the enumeration logs the error "Invalid State".
    void SetNewState(InteractState _newState);
    /// Exits the current state, records the new one and its member, enters it (no same-state check).
    void SwitchState(InteractionState& _newState, InteractState _newStateDebug);
    /// Starts placing the unit behind `furniture` (ends any hold first).
    void UnboxFurniture(Interaction& furniture);
    /// Takes the focused object into the hand, unless something is already held.
    void OnPickUp();
    /// Parents the held object to the hand and tweens it to its holding pose over 0.5 s.
    void SetPickupPosRot();
    /// Drops (false) or throws (true) what is in hand; a throw adds forward × throwStrength as a force.
    void DropThrow(bool isThrow);
    /// Throws the box in hand into the trash can (the tutorial allows it only at its trash-can step).
    void OnDispose();
    /// Loads the parcel in hand into the focused cargo space (the tutorial allows it only at its first-order step).
    void OnItemInVehicle();

    /// The probe: focuses the interactable under the view centre on currentInteractableLayer.
    void CheckInteractable();
    /// Placement follow: the unit to the floor point under the view centre at yOffset, upright.
    void FollowPlacement();
    /// Shows or hides the UI manager's carrying controls.
    void ShowPickupControls(bool on);
    /// The held interactable while something is in hand, else nullptr.
    Interaction* HeldObject() const;

private:
    bool RayFromViewCentre(LayerMask mask, RaycastHit& hit) const;
    /// Moves a released object back out of a wall it was held into (releaseBlockers).
    void KeepOnThisSide(SceneObject& obj) const;
    void EndWithJump(SceneObject& object, glm::vec3 target, std::function<void()> onLanded);
};
