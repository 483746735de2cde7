/*
 * Runs a view-ray probe and a state step per frame, around hand operations that share isPickedUp,
 * pickUpObject and currentInteractable. The probe chooses the focused object, OnPickUp moves it
 * into the hand, and DropThrow, OnDispose or OnItemInVehicle lets it go. A drop switches to the
 * empty-handed state at once; disposing and loading clear isPickedUp first and switch only when
 * the jump has ended. Outside requests arrive through the pickupObject and unboxFurniture events,
 * subscribed to only while the component is enabled.
 */
#include "interaction/InteractionStateMachine.h"

#include <algorithm>

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "interaction/IBox.h"
#include "interaction/IGetObject.h"
#include "interaction/IGetParent.h"
#include "interaction/IGetUnlocked.h"
#include "interaction/IItemUI.h"
#include "interaction/IParcelDestination.h"
#include "interaction/IPickupOffset.h"
#include "interaction/Interaction.h"
#include "interaction/StorageInteractionBehavior.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerStateManager.h"
#include "tutorial/TutorialManager.h"

void InteractionStateMachine::OnCreate()
{
    currentState = &unequippedState;
    currentStateDebug = InteractState::UnEquipped;
    currentState->EnterState(*this);
}

void InteractionStateMachine::OnEnable()
{
    FPS_Constaints::pickupObject.Subscribe(this, &InteractionStateMachine::SetNewState);
    FPS_Constaints::unboxFurniture.Subscribe(this, &InteractionStateMachine::UnboxFurniture);
}

void InteractionStateMachine::OnDisable()
{
    FPS_Constaints::pickupObject.Unsubscribe(this, &InteractionStateMachine::SetNewState);
    FPS_Constaints::unboxFurniture.Unsubscribe(this, &InteractionStateMachine::UnboxFurniture);
}

void InteractionStateMachine::OnUpdate()
{
    if (PlayerStateManager* p = playerStateManager.Get(); p && p->isDriving) return;
    CheckInteractable();
    if (currentState) currentState->UpdateState(*this);
}

void InteractionStateMachine::SetNewState(InteractState _newState)
{
    switch (_newState)
    {
    case InteractState::UnEquipped: SwitchState(unequippedState, _newState); return;
    case InteractState::PickedUp: SwitchState(pickedupState, _newState); return;
    case InteractState::ParcelProduct: SwitchState(parcelProductState, _newState); return;
    case InteractState::FurnitureMove: SwitchState(furnitureMoveState, _newState); return;
    }
    Log::Error("Invalid State");
}

void InteractionStateMachine::SwitchState(InteractionState& _newState, InteractState _newStateDebug)
{
    // The old state exits while currentState still points at it, and both fields change before
    // EnterState, so entry code that reads them sees the new state.
    if (currentState) currentState->ExitState(*this);
    currentState = &_newState;
    currentStateDebug = _newStateDebug;
    currentState->EnterState(*this);
}

void InteractionStateMachine::UnboxFurniture(Interaction& furniture)
{
    if (isPickedUp)
    {
        // The crate being unpacked removes itself; the hand just lets go of it.
        isPickedUp = false;
        pickUpObject.Reset();
    }
    // The collider and the root are stored before the switch, so they are in place when the
    // placement state is entered. Without an IGetObject the root is null, and FollowPlacement then
    // only logs.
    colliderObject = Ref<Collider>(furniture.gameObject().GetComponent<Collider>());
    IGetObject* root = furniture.gameObject().GetComponent<IGetObject>();
    moveObject = Ref<SceneObject>(root ? root->GetInteractObject() : nullptr);
    SetNewState(InteractState::FurnitureMove);
}

Interaction* InteractionStateMachine::HeldObject() const
{
    // pickUpObject can outlast the hold, since disposing and loading clear only the flag; the flag
    // therefore decides whether it counts as held.
    return isPickedUp ? pickUpObject.Get() : nullptr;
}

void InteractionStateMachine::ShowPickupControls(bool on)
{
    if (UIManager* ui = UIManager::instance.Get())
        if (SceneObject* controls = ui->pickupControls.Get()) controls->SetActive(on);
}

bool InteractionStateMachine::RayFromViewCentre(LayerMask mask, RaycastHit& hit) const
{
    Camera* cam = playerCamera.Get();
    if (!cam) return false;
    ViewRay ray = cam->ScreenPointToRay({cam->pixelWidth * 0.5f, cam->pixelHeight * 0.5f});
    return Physics::Raycast(ray.origin, ray.direction, interactionDistance, mask, hit);
}

void InteractionStateMachine::CheckInteractable()
{
    RaycastHit hit;
    if (RayFromViewCentre(currentInteractableLayer, hit) && hit.collider)
    {
        SceneObject& hitObject = hit.collider->gameObject();
        Interaction* current = currentInteractable.Get();
        // Returning here while the view rests on the same object makes OnFocus run once on
        // arrival, not every frame. An object without an Interaction leaves current null, so its
        // lookup repeats each frame.
        if (current && &current->gameObject() == &hitObject) return;
        // The old object loses focus before the new one gains it because behaviours share one use
        // button; the other order would hide the button just shown.
        if (current) current->OnLoseFocus();
        currentInteractable = Ref<Interaction>(hitObject.GetComponent<Interaction>());
        if (Interaction* now = currentInteractable.Get()) now->OnFocus();
        return;
    }
    if (Interaction* current = currentInteractable.Get()) current->OnLoseFocus();
    currentInteractable.Reset();
}

void InteractionStateMachine::OnPickUp()
{
    if (isPickedUp) return;
    Interaction* target = currentInteractable.Get();
    if (!target)
    {
        Log::Info("Nothing To Pick Up");
        return;
    }
    pickUpObject = Ref<Interaction>(target);
    isPickedUp = true;
    SceneObject& obj = target->gameObject();
    if (IItemUI* ui = obj.GetComponent<IItemUI>()) ui->SetUIButtons();
    if (IBox* box = obj.GetComponent<IBox>())
    {
        box->OnPickUp();
        box->PlaySound();
    }
    // As a kinematic trigger the held object neither falls nor pushes against what it is carried
    // through; DropThrow reverses both settings.
    if (Collider* c = obj.GetComponent<Collider>()) c->SetTrigger(true);
    if (Rigidbody* rb = obj.GetComponent<Rigidbody>()) rb->SetKinematic(true);
    SetPickupPosRot();
}

void InteractionStateMachine::SetPickupPosRot()
{
    Interaction* held = pickUpObject.Get();
    if (!held) return;
    Transform& t = held->transform();
    t.SetParent(pickUpParent ? &pickUpParent->transform : nullptr, true);
    IPickupOffset* offset = held->gameObject().GetComponent<IPickupOffset>();
    glm::vec3 position = offset ? offset->GetPosition() : glm::vec3(0.0f);
    // The holding rotation is the offset's Euler angles as authored, nothing added.
    glm::vec3 degrees = offset ? offset->GetRotation() : glm::vec3(0.0f);
    // Both targets are local to the parent, so the hand point has to be set first. Without an
    // IPickupOffset the object settles at the hand point's origin, unrotated.
    Tweens::LocalMove(t, position, kHoldTweenSeconds);
    Tweens::LocalRotate(t, degrees, kHoldTweenSeconds);
}

void InteractionStateMachine::DropThrow(bool isThrow)
{
    Interaction* held = pickUpObject.Get();
    if (!isPickedUp || !held) return;
    SceneObject& obj = held->gameObject();
    isPickedUp = false;
    if (Collider* c = obj.GetComponent<Collider>()) c->SetTrigger(false);
    if (Rigidbody* rb = obj.GetComponent<Rigidbody>())
    {
        // The body must stop being kinematic before the push, since a force does not move a
        // kinematic body.
        rb->SetKinematic(false);
        if (isThrow) rb->AddForce(transform().forward() * throwStrength, ForceMode::Force);
    }
    SetNewState(InteractState::UnEquipped);
    // A drop within the 0.5 s hold tween would otherwise leave it running, pulling the released
    // object towards a local pose meant for the hand and overriding the position KeepOnThisSide
    // may set.
    Tweens::KillTweens(obj);
    obj.transform.SetParent(nullptr, true);
    KeepOnThisSide(obj);
    if (IBox* box = obj.GetComponent<IBox>()) box->OnDropOff();
    pickUpObject.Reset();
}

void InteractionStateMachine::KeepOnThisSide(SceneObject& obj) const
{
    // What is held can reach into a wall in front of the player; released
    // there it would fall out on the far side, out of reach.
    if (!releaseBlockers.value) return;
    const glm::vec3 eye = transform().position();
    const glm::vec3 to = obj.transform.position() - eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return;
    const glm::vec3 dir = to / distance;
    constexpr float kClearance = 0.3f;  // metres kept between the object's centre and the wall
    RaycastHit hit;
    // The ray reaches 0.3 m past the object's centre, so a wall just behind it counts too. With
    // the object 2 m away and a wall hit at 1.5 m, the object moves to 1.2 m; a hit at 0.2 m would
    // give -0.1, which is clamped to 0 so the object never lands behind the eye.
    if (Physics::Raycast(eye, dir, distance + kClearance, releaseBlockers, hit))
        obj.transform.SetPosition(eye + dir * std::max(0.0f, hit.distance - kClearance));
}

void InteractionStateMachine::EndWithJump(SceneObject& object, glm::vec3 target, std::function<void()> onLanded)
{
    // With the flag cleared at once, a drop, dispose or load request made during the jump finds
    // nothing in hand. Shrink and jump last equally long, so onLanded, tied to the shrink, also
    // marks the landing.
    isPickedUp = false;
    object.transform.SetParent(nullptr, true);
    Tweens::Jump(object.transform, target, kJumpHeight, 1, kJumpSeconds);
    Tweens::Scale(object.transform, 0.0f, kJumpSeconds).OnComplete(std::move(onLanded));
}

void InteractionStateMachine::OnDispose()
{
    if (!TutorialManager::GuardStep(TutorialStep::TrashCan, "Complete Tutorial Steps First")) return;
    Interaction* held = pickUpObject.Get();
    if (!isPickedUp || !held)
    {
        Log::Info("No Object Picked Up");
        return;
    }
    SceneObject& obj = held->gameObject();
    IBox* box = obj.GetComponent<IBox>();
    // The check comes before any change, so a refused box stays in hand as it was. An object
    // without an IBox skips it and can be disposed of.
    if (box && box->GetQuantity() > 0)
    {
        Log::Info("Still Items in Box");
        return;
    }
    if (box) box->OnDropOff();
    FPS_Constaints::playSound.Raise(SoundEffects::DisposeBoxSound);
    if (removeBox) removeBox(obj);

    glm::vec3 target = trashCanPoint ? trashCanPoint->transform.position() : obj.transform.position();
    // The callback runs half a second later, when the machine or the box may be gone, so it
    // captures Refs and tests each separately. The destroy delay counts from the landing: 0.5 s of
    // jump plus 1 s.
    Ref<InteractionStateMachine> self(this);
    Ref<SceneObject> disposed(&obj);
    EndWithJump(obj, target, [self, disposed] {
        if (SceneObject* o = disposed.Get()) o->scene().Destroy(*o, kDisposeDestroyDelay);
        if (self) self->SetNewState(InteractState::UnEquipped);
    });
}

void InteractionStateMachine::OnItemInVehicle()
{
    if (TutorialManager::IsRunning())
    {
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder))
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        if (loadingTutorialHint) loadingTutorialHint();
    }
    Interaction* held = pickUpObject.Get();
    if (!isPickedUp || !held)
    {
        Log::Info("No Object Picked Up");
        return;
    }
    Interaction* cargo = currentInteractable.Get();
    if (!cargo)
    {
        Log::Info("No Cargo Space");
        return;
    }
    IGetUnlocked* unlocked = cargo->gameObject().GetComponent<IGetUnlocked>();
    if (!unlocked || !unlocked->GetUnlocked())
    {
        FPS_Constaints::newAlert.Raise("Buy Vehicle From the Store");
        return;
    }
    IGetParent* space = cargo->gameObject().GetComponent<IGetParent>();
    // A full vehicle takes no more: the parcel stays in hand rather than vanish.
    if (auto* storage = dynamic_cast<StorageInteractionBehavior*>(space); storage && storage->Full())
    {
        FPS_Constaints::newAlert.Raise("You exceeded Vehicle Capacity");
        return;
    }
    Transform* drop = space ? space->GetParent() : nullptr;
    SceneObject& parcel = held->gameObject();
    glm::vec3 target = drop ? drop->position() : cargo->transform().position();

    Ref<InteractionStateMachine> self(this);
    Ref<SceneObject> parcelRef(&parcel);
    // A raw interface pointer cannot tell whether its object still lives, so this Ref to the
    // component behind it guards the later AccessRoot call. It is empty when space is null, which
    // skips the call as well.
    Ref<Component> spaceOwner(dynamic_cast<Component*>(space));
    EndWithJump(parcel, target, [self, parcelRef, spaceOwner, space] {
        if (spaceOwner) space->AccessRoot();
        SceneObject* p = parcelRef.Get();
        if (p)
            if (IBox* box = p->GetComponent<IBox>())
            {
                box->OnDropOff();
                box->PlaySound();
            }
        if (UIManager* ui = UIManager::instance.Get())
            if (SceneObject* objective = ui->objectiveObject.Get()) objective->SetActive(false);
        if (self && self->removeActiveOrder) self->removeActiveOrder();
        if (p)
            if (IParcelDestination* d = p->GetComponent<IParcelDestination>()) d->AddToCurrentDestinations();
        // The parcel is destroyed after the steps above because they still ask it for its box and
        // its destination.
        if (p) p->scene().Destroy(*p);
        if (self) self->SetNewState(InteractState::UnEquipped);
    });
}

void InteractionStateMachine::FollowPlacement()
{
    SceneObject* unit = moveObject.Get();
    RaycastHit hit;
    bool onFloor = RayFromViewCentre(moveLayer, hit);
    if (!unit)
    {
        Log::Info("No Move Object");
        return;
    }
    Transform& t = unit->transform;
    // The root stays upright and square with the world, whichever way the view
    // turns: the model inside carries the visible turn, and it is the model's
    // rotation that the shop's save file keeps.
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Without a floor hit the unit keeps its x and z; the height comes from yOffset either way. A
    // hit at (3, 0.1, 5) with yOffset 0.2 puts the root at (3, 0.2, 5).
    glm::vec3 p = onFloor ? hit.point : t.position();
    t.SetPosition({p.x, yOffset, p.z});
}
