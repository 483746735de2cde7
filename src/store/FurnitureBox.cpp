#include "store/FurnitureBox.h"

#include <algorithm>

#include "core/CrateComponents.h"
#include "core/FPS_Constaints.h"
#include "interaction/Interaction.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "store/StoreManager.h"

void FurnitureBox::SetUIButtons()
{
    Ref<FurnitureBox> self(this);
    FPS_Constaints::button.Raise(UIButtons::OpenBox, true, [self] {
        if (!self) return;
        self->OpenBox();
        FPS_Constaints::button.Raise(UIButtons::OpenBox, false, nullptr);
    });
}

void FurnitureBox::OnPickUp() { FPS_Constaints::button.Raise(UIButtons::CloseBox, false, nullptr); }

void FurnitureBox::OnDropOff()
{
    // A crate has nothing to close, and its open button belongs to the crate
    // in hand: both go when it leaves the hand.
    FPS_Constaints::button.Raise(UIButtons::CloseBox, false, nullptr);
    FPS_Constaints::button.Raise(UIButtons::OpenBox, false, nullptr);
}

void FurnitureBox::PlaySound() { FPS_Constaints::playSound.Raise(SoundEffects::BoxSound); }

void FurnitureBox::OpenBox()
{
    if (isDispose) return;
    isDispose = true;
    // An opened crate never comes back: its record leaves the crate file now,
    // which is rewritten from every crate still closed in the shop.
    if (StoreManager* store = StoreManager::instance.Get())
    {
        const float id = static_cast<float>(gameObject().GetInstanceID());
        std::erase_if(store->savedCrates, [&](const CrateComponents& c) { return c.instanceID == id; });
        for (FurnitureBox* other : scene().FindObjectsOfType<FurnitureBox>())
            if (other != this) other->Record();
        store->SaveCrates();
    }
    SceneObject* unit = furnitureObject.Get();
    if (unit)
    {
        // The unit leaves the crate before it wakes, so none of its colliders
        // becomes part of the crate's body.
        StoreManager* store = StoreManager::instance.Get();
        unit->transform.SetParent(store && store->furnitureParent ? &store->furnitureParent->transform : nullptr, true);
        unit->SetActive(true);
    }
    FPS_Constaints::playSound.Raise(SoundEffects::CrateOpenSound);
    if (unit && unit->transform.childCount() > 0)
        if (Interaction* use = unit->transform.GetChild(0)->gameObject().GetComponent<Interaction>())
            FPS_Constaints::unboxFurniture.Raise(*use);
    scene().Destroy(gameObject(), kDestroyDelay);
}

void FurnitureBox::OnPause(bool paused)
{
    if (paused) SaveData();
}

void FurnitureBox::SaveData()
{
    StoreManager* store = StoreManager::instance.Get();
    if (!store) return;
    Record();
    store->SaveCrates();
}

void FurnitureBox::Record()
{
    StoreManager* store = StoreManager::instance.Get();
    if (!store) return;
    if (!isDispose && furnitureProduct)
    {
        CrateComponents record;
        record.crateID = furnitureProduct->id;
        record.instanceID = static_cast<float>(gameObject().GetInstanceID());
        record.cratePosition = transform().position();
        record.crateRotation = transform().rotation();
        std::erase_if(store->savedCrates, [&](const CrateComponents& c) { return c.instanceID == record.instanceID; });
        store->savedCrates.push_back(record);
    }
}

glm::vec3 FurnitureBox::GetPosition() const
{
    return furnitureProduct ? furnitureProduct->holdingPosition : glm::vec3(0.0f);
}

glm::vec3 FurnitureBox::GetRotation() const
{
    return furnitureProduct ? furnitureProduct->holdingRotation : glm::vec3(0.0f);
}
