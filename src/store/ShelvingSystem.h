#pragma once
#include <vector>

#include "core/ISave.h"
#include "core/ShelfItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/ItemPlacementClass.h"
#include "store/Placement.h"
#include "store/ShelfObject.h"

class DestinationClass;
class ProductBox;
class MoveFurniture;
class SceneObject;

/// A shelving unit (rack or fridge) with its shelf levels. Each level holds
/// one product kind on the kind's slot grid; it is claimed by its first
/// product and released when its last one leaves. Every placement is
/// announced on the hub (addItem) for the inventory ledger.
class ShelvingSystem : public Component, public ISave
{
public:
    static constexpr float kPlaceSeconds = 0.5f;

    ShelfObjectRef shelfObject;                 ///< the unit's catalogue record
    Placement shelfPlacement = Placement::Shelf;  ///< the products this unit accepts
    std::vector<ItemPlacementClass> itemShelves;  ///< the levels, in authored order
    Ref<MoveFurniture> moveFurniture;

    /// Puts the head product of the carton on level `shelfIndex`, or refuses with an alert.
    void AddProduct(int shelfIndex, ProductBox& product);
    /// Frees the slot holding `removeProduct` and releases the level when no other product is left on it.
    void RemoveProducts(int shelfIndex, SceneObject& removeProduct);
    /// The product leaves its slot for a parcel bound to `address`: the slot is
    /// held (and saved as occupied) until ReleaseParcel, and the level stays claimed.
    void HoldForParcel(int shelfIndex, SceneObject& product, const DestinationClass& address);
    /// Frees every slot held for `address` (the parcel was delivered) and releases
    /// levels left with nothing; returns whether any slot was held.
    bool ReleaseParcel(const DestinationClass& address);
    /// Number of slots held for parcels.
    int HeldCount() const;
    /// Appends the claimed product's slot grid (floors, then rows, then columns) to the level.
    void SetPositions(ItemPlacementClass& level);
    /// True when no slot of the level is free (also for an empty slot list); held slots are not free.
    static bool GetFull(const ItemPlacementClass& level);
    /// Moves the object and all its descendants to the layer "Interaction/Product".
    void SetObjectLayer(SceneObject& obj);
    /// Appends one saved slot record per slot of the level; returns `list`.
    std::vector<ShelfItemData>& GetShelfItemData(const ItemPlacementClass& level, std::vector<ShelfItemData>& list);
    /// Writes this unit's record into the store manager's saved list and has the shelving file written.
    void SaveData() override;
    /// Saves at a pause unless the unit is being moved.
    void OnPause(bool paused) override;

    /// Puts a product object into slot `slot` of level `shelfIndex` as shelf stock
    /// (layer, back-links, collider on); used by placement and by the restore.
    void Shelve(SceneObject& productObj, int shelfIndex, int slot);

private:
    /// Releases the level (product and slot grid) when no slot is held and no
    /// product other than `leaving` stands in its holder.
    void ReleaseIfEmpty(ItemPlacementClass& level, const SceneObject* leaving);
};
