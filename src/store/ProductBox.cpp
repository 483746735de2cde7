/*
 * A carton's products are the children of its item holder, and the queue is a list of them built
 * when the carton is enabled. Between pick-up and drop-off the carton listens for shelf uses; an
 * accepted use hands the carton to the shelving unit, which takes products from the head of the
 * queue. Saving reads the holder's children, not the queue, and replaces the carton's record in
 * the store manager's list.
 */
#include "store/ProductBox.h"

#include "core/FPS_Constaints.h"
#include "core/SingleBoxData.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"

void ProductBox::OnEnable()
{
    // Clearing first keeps a carton that is enabled again from queueing its products twice.
    items.clear();
    if (SceneObject* holder = itemParent.Get())
        for (Transform* child : holder->transform.children()) items.emplace_back(&child->gameObject());
    quantity = static_cast<int>(items.size());
    Log::InfoF("Child Count: {}", itemParent ? itemParent->transform.childCount() : 0);
    ToggleBoxState(isOpen);
}

void ProductBox::ToggleBoxState(bool isBoxOpen)
{
    Log::Info("Button State");
    const Product* p = productObject.get();
    auto turn = [](const Ref<SceneObject>& flap, glm::vec3 to) {
        if (SceneObject* f = flap.Get()) Tweens::LocalRotate(f->transform, to, kFlapSeconds);
    };
    // Front and back flaps turn about x, left and right about z. A carton with no product has no
    // angles to read, so its flaps go to 0 even when it is opened.
    turn(front, {isBoxOpen && p ? p->frontAngle : 0.0f, 0, 0});
    turn(back, {isBoxOpen && p ? p->backAngle : 0.0f, 0, 0});
    turn(left, {0, 0, isBoxOpen && p ? p->leftAngle : 0.0f});
    turn(right, {0, 0, isBoxOpen && p ? p->rightAngle : 0.0f});
    FPS_Constaints::playSound.Raise(isBoxOpen ? SoundEffects::BoxOpenSound : SoundEffects::BoxCloseSound);
    // The flag changes while the flaps are still turning, so a shelf use is accepted before the
    // tween ends.
    isOpen = isBoxOpen;
}

void ProductBox::SetUIButtons()
{
    Ref<ProductBox> self(this);
    FPS_Constaints::button.Raise(UIButtons::OpenBox, true, [self] {
        if (self) self->ToggleBoxState(true);
    });
    if (TutorialManager::IsAt(TutorialStep::OpenShop)) return;
    FPS_Constaints::button.Raise(UIButtons::CloseBox, true, [self] {
        if (self) self->ToggleBoxState(false);
    });
}

void ProductBox::OnPickUp()
{
    FPS_Constaints::productBoxCheck.Subscribe(this, &ProductBox::PopulateShelf);
    ToggleBoxState(true);
}

void ProductBox::OnDropOff()
{
    FPS_Constaints::productBoxCheck.Unsubscribe(this, &ProductBox::PopulateShelf);
    // The open and close buttons belong to the carton in hand: they go with it.
    FPS_Constaints::button.Raise(UIButtons::OpenBox, false, nullptr);
    FPS_Constaints::button.Raise(UIButtons::CloseBox, false, nullptr);
}

void ProductBox::PlaySound() { FPS_Constaints::playSound.Raise(SoundEffects::BoxSound); }

void ProductBox::PopulateShelf(int shelfIndex, ShelvingSystem& shelvingSystem)
{
    // The flaps are checked before the contents, so a shut, empty carton asks to be opened first.
    if (!isOpen)
        FPS_Constaints::newAlert.Raise("Open box first");
    else if (items.empty())
        FPS_Constaints::newAlert.Raise("Box is Empty");
    else
        shelvingSystem.AddProduct(shelfIndex, *this);
}

void ProductBox::LoadQuantity(const std::vector<ItemTransform>& itemTransforms)
{
    if (!productObject || !itemParent) return;
    for (const ItemTransform& t : itemTransforms)
    {
        // The new piece becomes a child of the holder but is not queued here; OnEnable does that,
        // which is why loading has to come before it.
        SceneObject& piece = scene().Instantiate(productObject->productPrefab, t.itemPosition, t.itemRotation, itemParent.Get());
        piece.SetActive(true);
    }
}

SceneObject* ProductBox::TakeNextItem()
{
    // References to destroyed products are dropped on the way. With a destroyed product followed
    // by A and B, the first pass sets quantity to 2 and finds nothing, and the second returns A
    // with quantity 1. The product is not detached from the holder here, so until the caller moves
    // it, a save would still count it.
    while (!items.empty())
    {
        Ref<SceneObject> head = items.front();
        items.pop_front();
        quantity = static_cast<int>(items.size());
        if (head) return head.Get();
    }
    quantity = 0;
    return nullptr;
}

void ProductBox::SaveData()
{
    Log::Debug("Saving");
    StoreManager* store = StoreManager::instance.Get();
    if (!store || !productObject) return;
    SingleBoxData record;
    if (SceneObject* holder = itemParent.Get())
        for (Transform* child : holder->transform.children())
            record.itemTransforms.push_back(ItemTransform{child->position(), child->rotation()});
    record.productName = productObject->objectName + "Box";
    record.instanceID = static_cast<float>(gameObject().GetInstanceID());
    record.productID = productObject->id;
    record.quantity = static_cast<int>(record.itemTransforms.size());  // the products it holds, as the restore counts
    record.isBoxOpen = isOpen;
    record.position = transform().position();
    record.rotation = transform().rotation();
    // Any earlier record of this carton goes first, so repeated saves leave one record per
    // instance number.
    std::erase_if(store->savedBoxes, [&](const SingleBoxData& b) { return b.instanceID == record.instanceID; });
    store->savedBoxes.push_back(std::move(record));
    store->SaveBoxes();
}

void ProductBox::OnPause(bool paused)
{
    if (!paused) return;
    // SaveData would put a thrown-away carton back into the saved list, so only the list as it
    // stands is written.
    if (isDispose)
    {
        if (StoreManager* store = StoreManager::instance.Get()) store->SaveBoxes();
        return;
    }
    SaveData();
}

glm::vec3 ProductBox::GetPosition() const { return productObject ? productObject->holdingPosition : glm::vec3(0.0f); }
glm::vec3 ProductBox::GetRotation() const { return productObject ? productObject->holdingRotation : glm::vec3(0.0f); }
