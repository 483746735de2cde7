/*
 * Runs the placement of a furniture unit from entry to exit. Entry finds the unit's move and
 * button interfaces, starts the move and hangs the unit under pickUpParent; each update then lets
 * the machine position it. Exit hands the unit back to the store and clears what entry cached. The
 * machine's isMoving flag ties the three together: it blocks a second start and gates the updates.
 */
#include "interaction/MoveFurnitureState.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "interaction/IItemUI.h"
#include "interaction/IMove.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace
{
template <class I>
I* FindOnUnit(SceneObject& unit)
{
    // The unit's own object wins over its children.
    if (I* i = unit.GetComponent<I>()) return i;
    return unit.GetComponentInChildren<I>(true);
}

void ShowRotatePanel(bool on)
{
    if (UIManager* ui = UIManager::instance.Get())
        if (SceneObject* panel = ui->rotatePanel.Get()) panel->SetActive(on);
}
}

void MoveFurnitureState::EnterState(InteractionStateMachine& m)
{
    // Set before the isMoving check, so a refused entry also leaves the probe with nothing to
    // select.
    m.currentInteractableLayer = LayerMask::Nothing();
    if (m.isMoving)
    {
        Log::Info("Already Moving Funriture");
        return;
    }
    ShowRotatePanel(true);

    SceneObject* unit = m.moveObject.Get();
    _moveInterface = unit ? FindOnUnit<IMove>(*unit) : nullptr;
    _UIInterface = unit ? FindOnUnit<IItemUI>(*unit) : nullptr;
    // The raw interface pointers cannot tell whether their object still lives, so the component
    // behind each is held in a Ref; a null interface gives an empty one.
    moveOwner = Ref<Component>(dynamic_cast<Component*>(_moveInterface));
    uiOwner = Ref<Component>(dynamic_cast<Component*>(_UIInterface));
    if (_moveInterface) _moveInterface->StartMove();
    if (_UIInterface) _UIInterface->SetUIButtons();

    if (Collider* c = m.colliderObject.Get()) c->SetTrigger(true);
    if (_moveInterface)
        if (Collider* volume = _moveInterface->GetCollider()) volume->SetEnabled(true);

    if (unit && m.pickUpParent) unit->transform.SetParent(&m.pickUpParent->transform, true);
    m.isMoving = true;
}

void MoveFurnitureState::UpdateState(InteractionStateMachine& m)
{
    if (m.isMoving) m.FollowPlacement();
}

void MoveFurnitureState::ExitState(InteractionStateMachine& m)
{
    ShowRotatePanel(false);
    // The turn and place buttons belong to the unit being placed: they go with the panel.
    for (UIButtons b : {UIButtons::clockwiseTurn, UIButtons::anitClockwiseTurn, UIButtons::placeFurniture})
        FPS_Constaints::button.Raise(b, false, nullptr);
    m.isMoving = false;
    if (Collider* c = m.colliderObject.Get()) c->SetTrigger(false);
    m.colliderObject.Reset();
    // The unit must be reparented before moveObject is reset, since that is the only handle to it
    // here; without an inStoreParent it gets no parent.
    if (SceneObject* unit = m.moveObject.Get()) unit->transform.SetParent(m.inStoreParent ? &m.inStoreParent->transform : nullptr, true);
    m.moveObject.Reset();
    m.currentInteractableLayer = m.unequippedLayer;
    _moveInterface = nullptr;
    _UIInterface = nullptr;
    moveOwner.Reset();
    uiOwner.Reset();
}
