/*
 * Answers questions about the cargo space by asking the interfaces on the vehicle's root. The
 * count and unlock interfaces are looked up on every call, while the vehicle used for the
 * description is found once at creation, so rootObject must be set before then.
 */
#include "interaction/StorageInteractionBehavior.h"

#include "core/UIManager.h"
#include "delivery/ICheckCount.h"
#include "delivery/IGetVehicle.h"
#include "platform/scene/SceneObject.h"

void StorageInteractionBehavior::OnCreate()
{
    InteractBehavior::OnCreate();
    if (SceneObject* root = rootObject.Get()) _vehicle = root->GetComponent<IGetVehicle>();
}

void StorageInteractionBehavior::AccessRoot()
{
    if (SceneObject* root = rootObject.Get())
        if (ICheckCount* c = root->GetComponent<ICheckCount>()) c->CheckCount();
}

bool StorageInteractionBehavior::GetUnlocked()
{
    SceneObject* root = rootObject.Get();
    IGetUnlocked* u = root ? root->GetComponent<IGetUnlocked>() : nullptr;
    // A root without the interface counts as locked.
    return u && u->GetUnlocked();
}

int StorageInteractionBehavior::Count()
{
    SceneObject* root = rootObject.Get();
    ICheckCount* c = root ? root->GetComponent<ICheckCount>() : nullptr;
    return c ? c->GetCount() : 0;
}

bool StorageInteractionBehavior::Full()
{
    SceneObject* root = rootObject.Get();
    ICheckCount* c = root ? root->GetComponent<ICheckCount>() : nullptr;
    // No counter reads as full, although Count gives 0 then, so callers must not infer free room
    // from a zero count.
    return !c || c->IsFull();
}

void StorageInteractionBehavior::ShowDescription(bool show)
{
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    if (!show || !_vehicle)
        ui->ItemDescription(false, "", 0, "");
    else
        ui->ItemDescription(true, _vehicle->GetVehicleName(), Count(), _vehicle->GetVehicleIcon());
}
