#include "orders/NewOrderBox.h"

#include "core/FPS_Constaints.h"
#include "delivery/DestinationClass.h"
#include "orders/OrderManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"

void NewOrderBox::OnCreate() { ToggleBoxState(isOpen); }

void NewOrderBox::OnDestroy() { OnDropOff(); }

void NewOrderBox::OnPickUp()
{
    if (listening) return;
    listening = true;
    FPS_Constaints::productItem.Subscribe(this, &NewOrderBox::AddItemToBox);
    FPS_Constaints::completeOrder.Subscribe(this, &NewOrderBox::CompleteOrder);
    FPS_Constaints::addDestinationToBox.Subscribe(this, &NewOrderBox::SetDestination);
}

void NewOrderBox::OnDropOff()
{
    if (!listening) return;
    listening = false;
    FPS_Constaints::productItem.Unsubscribe(this, &NewOrderBox::AddItemToBox);
    FPS_Constaints::completeOrder.Unsubscribe(this, &NewOrderBox::CompleteOrder);
    FPS_Constaints::addDestinationToBox.Unsubscribe(this, &NewOrderBox::SetDestination);
    // The flap buttons belong to the parcel in hand: they go with it (into a
    // vehicle the parcel itself goes too, and buttons left behind would act on nothing).
    FPS_Constaints::button.Raise(UIButtons::OpenBox, false, nullptr);
    FPS_Constaints::button.Raise(UIButtons::CloseBox, false, nullptr);
}

void NewOrderBox::PlaySound() { FPS_Constaints::playSound.Raise(SoundEffects::BoxSound); }

void NewOrderBox::SetUIButtons()
{
    Ref<NewOrderBox> self(this);
    FPS_Constaints::button.Raise(UIButtons::CloseBox, true, [self] {
        if (self) self->ToggleBoxState(false);
    });
    FPS_Constaints::button.Raise(UIButtons::OpenBox, true, [self] {
        if (self) self->ToggleBoxState(true);
    });
}

void NewOrderBox::SetDestination(DestinationClass& destination) { boxDestination = &destination; }

void NewOrderBox::AddItemToBox(ProductItem& item)
{
    OrderManager* orders = OrderManager::instance.Get();
    if (!item.product || !orders || !orders->GetActiveItem(*item.product))
    {
        FPS_Constaints::newAlert.Raise("Already Parceled");
        return;
    }
    // Until the parcel is delivered its products still belong to the shop: their
    // slots are held for the address, so a restart before then finds them shelved.
    ShelvingSystem* unit = item.currentShelving.Get();
    if (unit && boxDestination)
        unit->HoldForParcel(item.shelfIndex, item.gameObject(), *boxDestination);
    else
        item.RemoveFromShelf();
    // The order's line takes this very piece, so the ledger's holds stay those of unpacked lines.
    orders->TakePackedPiece(item);
    SceneObject& piece = item.gameObject();
    // In the box it is no longer a thing to look at or bump into.
    if (Collider* c = piece.GetComponent<Collider>()) c->SetEnabled(false);
    SceneObject* holder = itemParent.Get();
    piece.transform.SetParent(holder ? &holder->transform : &transform(), true);
    ++packedCount;
    FPS_Constaints::removeOrderItem.Raise(*item.product);
    Ref<ProductItem> packed(&item);
    Tweens::LocalJump(piece.transform, glm::vec3(0.0f), kJumpHeight, 1, kJumpSeconds).OnComplete([packed] {
        ProductItem* p = packed.Get();
        if (!p) return;
        FPS_Constaints::playSound.Raise(SoundEffects::BoxSound);
        FPS_Constaints::removeItem.Raise(*p);
        p->scene().Destroy(p->gameObject());
    });
}

void NewOrderBox::CompleteOrder()
{
    if (TutorialManager::IsAt(TutorialStep::FirstOrder))
    {
        TutorialManager* t = TutorialManager::instance.Get();
        if (TutorialWaypoint* w = t->tutorialWaypoint.Get())
            if (SceneObject* bike = t->bikeStoragePosition.Get()) w->SetWaypoint(bike->transform, {0, 1, 0});
        if (TutorialMessage* m = t->tutorialMessage.Get()) m->PopulateText("Place Box in the Vehicle");
    }
    isOrderComplete = true;
    ToggleBoxState(false);
    FPS_Constaints::updateUI.Raise();
}

void NewOrderBox::ToggleBoxState(bool isBoxOpen)
{
    Log::Info("Button State");
    auto turn = [](const Ref<SceneObject>& flap, glm::vec3 to) {
        if (SceneObject* f = flap.Get()) Tweens::LocalRotate(f->transform, to, kFlapSeconds);
    };
    turn(front, {isBoxOpen ? frontAngle : 0.0f, 0, 0});
    turn(back, {isBoxOpen ? backAngle : 0.0f, 0, 0});
    turn(left, {0, 0, isBoxOpen ? leftAngle : 0.0f});
    turn(right, {0, 0, isBoxOpen ? rightAngle : 0.0f});
    FPS_Constaints::playSound.Raise(isBoxOpen ? SoundEffects::BoxOpenSound : SoundEffects::BoxCloseSound);
    isOpen = isBoxOpen;
}

void NewOrderBox::AddToCurrentDestinations()
{
    if (boxDestination) FPS_Constaints::addToCurrentDestinationsList.Raise(*boxDestination);
}
