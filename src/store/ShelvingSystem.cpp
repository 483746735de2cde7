/*
 * Keeps the products of a shelving unit in slots, from the first piece placed to the saved record.
 * AddProduct claims a level, has SetPositions build its grid and passes the piece to Shelve, which
 * the restore at startup uses too. A slot is free, occupied or held for a parcel; RemoveProducts,
 * HoldForParcel and ReleaseParcel change that state, and ReleaseIfEmpty gives the level up when
 * nothing is left. A slot's index ties it to its saved record, so the grid order must be the same
 * when saving and when loading.
 */
#include "store/ShelvingSystem.h"

#include "core/FPS_Constaints.h"
#include "core/ShelfComponents.h"
#include "core/ShelfData.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"

void ShelvingSystem::AddProduct(int shelfIndex, ProductBox& product)
{
    if (shelfIndex < 0 || shelfIndex >= static_cast<int>(itemShelves.size())) return;
    ItemPlacementClass& level = itemShelves[static_cast<size_t>(shelfIndex)];
    const ProductRef& kind = product.productObject;
    if (!kind) return;
    // Kinds are compared as shared records, not by id, so the level accepts only pieces whose
    // carton points to the very record that claimed it.
    if (level.productObj && level.productObj != kind)
    {
        FPS_Constaints::newAlert.Raise("A Product type already populates the shelf");
        return;
    }
    if (kind->placement != shelfPlacement)
    {
        FPS_Constaints::newAlert.Raise("Invalid Placement");
        return;
    }
    if (!level.productObj)
    {
        level.productObj = kind;
        level.productType = kind->productItem;
    }
    if (level.isFull)
    {
        FPS_Constaints::newAlert.Raise("Shelf is Full");
        return;
    }
    // SetPositions appends, so it runs only on an empty list; on a level that already has its grid
    // it would double the slots.
    if (level.shelfItems.empty()) SetPositions(level);
    int slot = -1;
    // The first free slot in grid order is taken, so a gap left by a removed product is filled
    // before the slots after it.
    for (size_t i = 0; i < level.shelfItems.size(); ++i)
        if (level.shelfItems[i].IsFree())
        {
            slot = static_cast<int>(i);
            break;
        }
    if (slot < 0)
    {
        level.isFull = true;
        FPS_Constaints::newAlert.Raise("No More Vacant Positions");
        return;
    }
    SceneObject* piece = product.TakeNextItem();
    if (!piece) return;
    // The piece joins the holder before the tweens start, because their targets are local: the
    // slot position and the zero turn count from the level's holder.
    if (SceneObject* holder = level.itemParent.Get()) piece->transform.SetParent(&holder->transform, true);
    // The slot is taken at once, not when the jump ends, so another call during the half second of
    // kPlaceSeconds picks the next slot.
    Shelve(*piece, shelfIndex, slot);
    // Saved as where the placing turn ends, also while the turn is still running.
    level.shelfItems[static_cast<size_t>(slot)].restRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 to = level.shelfItems[static_cast<size_t>(slot)].itemPosition;
    Tweens::LocalJump(piece->transform, to, 1.0f, 1, kPlaceSeconds);
    Tweens::LocalRotate(piece->transform, glm::vec3(0.0f), kPlaceSeconds);
    FPS_Constaints::playSound.Raise(SoundEffects::PutCartonSound);
    ProductItem* item = piece->GetComponent<ProductItem>();
    if (TutorialManager::IsAt(TutorialStep::Shelf) && product.quantity == 0)
        FPS_Constaints::generateTutorialStep.Raise();
    if (item) FPS_Constaints::addItem.Raise(*item);
    level.isFull = GetFull(level);
}

void ShelvingSystem::Shelve(SceneObject& productObj, int shelfIndex, int slot)
{
    ItemPlacementClass& level = itemShelves[static_cast<size_t>(shelfIndex)];
    ShelfClass& s = level.shelfItems[static_cast<size_t>(slot)];
    s.itemObj = Ref<SceneObject>(&productObj);
    s.isOccupied = true;
    SetObjectLayer(productObj);
    // Loose products only collide (and can be looked at) while they stand on a shelf.
    for (Collider* c : productObj.GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
    if (ProductItem* item = productObj.GetComponent<ProductItem>())
    {
        item->currentShelving = Ref<ShelvingSystem>(this);
        item->shelfIndex = shelfIndex;
    }
}

void ShelvingSystem::RemoveProducts(int shelfIndex, SceneObject& removeProduct)
{
    if (shelfIndex < 0 || shelfIndex >= static_cast<int>(itemShelves.size())) return;
    ItemPlacementClass& level = itemShelves[static_cast<size_t>(shelfIndex)];
    for (ShelfClass& s : level.shelfItems)
    {
        SceneObject* held = s.itemObj.Get();
        if (held && held->GetInstanceID() == removeProduct.GetInstanceID())
        {
            int def = scene().layers.NameToLayer("Default");
            removeProduct.layer = def < 0 ? 0 : def;
            s.itemObj.Reset();
            s.isOccupied = false;
            s.restRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            level.isFull = false;
            break;
        }
    }
    // The product may still hang under the holder at this point, so it is named as leaving and
    // does not count as a reason to keep the level.
    ReleaseIfEmpty(level, &removeProduct);
}

// The address is remembered by pointer, so ReleaseParcel must be given the same object, not an
// equal copy, and that object must outlast the hold. Unlike RemoveProducts, this leaves isFull
// alone, because a held slot is still not free.
void ShelvingSystem::HoldForParcel(int shelfIndex, SceneObject& product, const DestinationClass& address)
{
    if (shelfIndex < 0 || shelfIndex >= static_cast<int>(itemShelves.size())) return;
    ItemPlacementClass& level = itemShelves[static_cast<size_t>(shelfIndex)];
    for (ShelfClass& s : level.shelfItems)
    {
        SceneObject* standing = s.itemObj.Get();
        if (!standing || standing->GetInstanceID() != product.GetInstanceID()) continue;
        int def = scene().layers.NameToLayer("Default");
        product.layer = def < 0 ? 0 : def;
        s.itemObj.Reset();
        s.isOccupied = false;
        // The rest turn stays: it is what the saved record gives the product back.
        s.heldFor = &address;
        return;
    }
    // Not found on the level: nothing to hold.
}

bool ShelvingSystem::ReleaseParcel(const DestinationClass& address)
{
    bool any = false;
    for (ItemPlacementClass& level : itemShelves)
    {
        bool here = false;
        for (ShelfClass& s : level.shelfItems)
            if (s.heldFor == &address)
            {
                s.heldFor = nullptr;
                s.restRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
                here = true;
            }
        if (!here) continue;
        any = true;
        // Several slots of one level may have been freed above, so fullness is worked out once per
        // level, before ReleaseIfEmpty can clear the grid and set it to false.
        level.isFull = GetFull(level);
        ReleaseIfEmpty(level, nullptr);
    }
    return any;
}

int ShelvingSystem::HeldCount() const
{
    int n = 0;
    for (const ItemPlacementClass& level : itemShelves)
        for (const ShelfClass& s : level.shelfItems) n += s.heldFor ? 1 : 0;
    return n;
}

void ShelvingSystem::ReleaseIfEmpty(ItemPlacementClass& level, const SceneObject* leaving)
{
    // A level keeps its product while a parcel holds one of its slots, so no
    // other kind can claim it and the held product has its slot to come back to.
    for (const ShelfClass& s : level.shelfItems)
        if (s.heldFor) return;
    // Children of the holder are counted, not occupied slots. An object already marked for
    // destruction can still be a child, so it is left out; otherwise it would keep the level
    // claimed.
    int others = 0;
    if (SceneObject* holder = level.itemParent.Get())
        for (Transform* child : holder->transform.children())
            if (&child->gameObject() != leaving && !child->gameObject().isMarkedForDestroy()) ++others;
    if (others == 0)
    {
        level.productObj.reset();
        level.shelfItems.clear();
        level.isFull = false;
    }
}

void ShelvingSystem::SetPositions(ItemPlacementClass& level)
{
    Log::Info("Run");
    const Product* p = level.productObj.get();
    if (!p) return;
    // The slot index is f * rows * columns + r * columns + c. With 2 rows and 3 columns, floor 1,
    // row 0, column 2 becomes slot 6 + 0 + 2 = 8. Saved slot records are matched by this index, so
    // changing the loop order would put restored products in other places.
    for (int f = 0; f < p->floors; ++f)
        for (int r = 0; r < p->rows; ++r)
            for (int c = 0; c < p->columns; ++c)
            {
                ShelfClass s;
                s.itemPosition = p->startPosition + glm::vec3(p->columnOffset * static_cast<float>(c),
                                                               p->floorOffset * static_cast<float>(f),
                                                               p->rowOffset * static_cast<float>(r));
                level.shelfItems.push_back(std::move(s));
                Log::Debug("Add Position");
            }
}

bool ShelvingSystem::GetFull(const ItemPlacementClass& level)
{
    for (const ShelfClass& s : level.shelfItems)
        if (s.IsFree()) return false;
    return true;
}

void ShelvingSystem::SetObjectLayer(SceneObject& obj)
{
    int layer = scene().layers.NameToLayer("Interaction/Product");
    if (layer >= 0) obj.SetLayer(layer, true);
}

std::vector<ShelfItemData>& ShelvingSystem::GetShelfItemData(const ItemPlacementClass& level,
                                                              std::vector<ShelfItemData>& list)
{
    for (const ShelfClass& s : level.shelfItems)
    {
        ShelfItemData d;
        // A slot held for an undelivered parcel is written as still occupied:
        // until the delivery is saved, the product belongs to the shop.
        d.isOccupied = s.isOccupied || s.heldFor;
        d.itemTransform.itemPosition = s.itemPosition;
        if (s.itemObj || s.heldFor) d.itemTransform.itemRotation = s.restRotation;
        Log::DebugF("IsOccupied: {}", s.isOccupied ? "True" : "False");
        list.push_back(d);
    }
    Log::DebugF("Shelf Items Count: {}", list.size());
    return list;
}

void ShelvingSystem::SaveData()
{
    StoreManager* store = StoreManager::instance.Get();
    if (!store || !shelfObject) return;
    // The old record goes first, so that saving again replaces it and does not add the unit a
    // second time.
    store->RemoveFurniture(gameObject());
    ShelfData record;
    for (size_t i = 0; i < itemShelves.size(); ++i)
    {
        const ItemPlacementClass& level = itemShelves[i];
        ShelfComponents c;
        c.shelfIndex = static_cast<int>(i);
        c.isFull = level.isFull;
        // A level without a product is written as -1; SpawnShelves reads any negative ID that way.
        c.shelfProductID = level.productObj ? level.productObj->id : -1;
        GetShelfItemData(level, c.shelfItems);
        record.shelvingComponents.push_back(std::move(c));
    }
    Log::DebugF("Shelf components count: {}", itemShelves.size());
    record.shelvingSystemName = shelfObject->ShelvingName;
    record.instanceID = static_cast<float>(gameObject().GetInstanceID());
    record.shelvingSystemID = shelfObject->id;
    record.shelvingSystemPosition = transform().position();
    MoveFurniture* move = moveFurniture.Get();
    SceneObject* model = move ? move->modelTransform.Get() : nullptr;
    // The turn is taken from the model, not from the unit itself, and SpawnShelves puts it back on
    // the model; without a model the identity turn is saved.
    record.shelvingSystemRotation = model ? model->transform.localRotation() : glm::quat(1, 0, 0, 0);
    store->savedShelves.push_back(std::move(record));
    store->SaveShelves();
}

void ShelvingSystem::OnPause(bool paused)
{
    if (!paused) return;
    // The position of a unit in mid-move is not final, so its last saved record stands.
    if (MoveFurniture* move = moveFurniture.Get(); move && move->isMoving) return;
    SaveData();
}
