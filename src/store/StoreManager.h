#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/CrateComponents.h"
#include "core/ILoad.h"
#include "core/SaveFileType.h"
#include "core/ShelfData.h"
#include "core/SingleBoxData.h"
#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "store/Product.h"
#include "store/ShelfObject.h"

class DestinationClass;
class SceneObject;

/// Owns the shop's catalogues and rebuilds its layout at every start: the
/// cartons lying about, the shelving units with every product on them and
/// the unopened crates, each from its save file; on the very first start it
/// places the starter carton and unit instead. During play it collects the
/// records that cartons, units and crates write about themselves.
///
/// Writing goes through the data manager: each save operation marks its file,
/// and the records are copied from the saved lists once, when the data
/// manager writes (once per pause, as one set with the other files).
///
/// Restoring is bounded: a carton gets at most its product's carton quantity
/// (its quantity is the number of products its record holds), a level at
/// most its grid, and an object saved outside the town is put on the nearest
/// free floor. A record that cannot be restored (an id outside its catalogue,
/// a level past the unit's levels, fewer slots than the grid, occupied slots
/// of no product) costs only itself, with an error line naming the file,
/// the record and what was done; the original file is kept aside byte for
/// byte before anything overwrites it.
class StoreManager : public SingletonManager<StoreManager>, public ILoad
{
public:
    std::vector<ProductRef> items;            ///< stock catalogue; id = index
    std::vector<ProductRef> furnitureCrates;  ///< crate catalogue; id = index
    std::vector<ShelfObjectRef> furniture;    ///< unit kinds; id = index
    Ref<SceneObject> furnitureParent, boxesParent, furnitureCrateParent;
    std::vector<SingleBoxData> loadedBoxes;   ///< copies of restored carton records (without products)
    std::vector<ShelfData> loadedShelves;
    std::vector<CrateComponents> loadedCrates;
    ProductRef startUpProduct;
    ShelfObjectRef startUpShelfObject;
    glm::vec3 startUpProductPosition{0.0f}, startUpShelfPosition{0.0f};  ///< world metres
    std::vector<SingleBoxData> savedBoxes;    ///< records written during this run
    std::vector<ShelfData> savedShelves;
    std::vector<CrateComponents> savedCrates;

    /// Registers the singleton, then LoadData.
    void OnCreate() override;
    /// CheckStartup, SpawnBoxes, SpawnShelves, SpawnFurnitureCrates, in this order.
    void LoadData() override;
    /// On the first start ("HasStarted" not set): places the starter carton and
    /// unit; LoadData has them saved and then sets the key.
    void CheckStartup();
    /// Rebuilds the saved cartons.
    void SpawnBoxes();
    /// Rebuilds the saved shelving units and their products (each counted by the ledger).
    void SpawnShelves();
    /// Rebuilds the saved furniture crates.
    void SpawnFurnitureCrates();
    /// The player threw the box away: marks a carton disposed and takes it out of the box file.
    void RemoveBox(SceneObject& box);
    /// Drops the unit's earlier record from savedShelves.
    void RemoveFurniture(SceneObject& unit);
    /// Has the box file written from savedBoxes.
    void SaveBoxes();
    /// Has the shelving file written from savedShelves.
    void SaveShelves();
    /// Has the crate file written from savedCrates.
    void SaveCrates();
    /// A parcel for `address` was delivered: frees the shelf slots held for it and,
    /// when any was, has every shelving unit and carton saved (in the caller's batch).
    void ReleaseParcel(const DestinationClass& address);

    /// How many times each file has been written in this run (the data manager's figures).
    int WriteCount(SaveFileType type) const;

private:
    /// Writes an error line about a record (and keeps the original file aside).
    void Skip(SaveFileType type, const std::string& what);
    /// The position itself, or the nearest free floor of the town (with an error line) when it lies outside.
    glm::vec3 InTown(SaveFileType type, const std::string& record, const glm::vec3& position);
    /// Has the starters just placed saved, then sets "HasStarted".
    void SaveStarters();

    std::vector<glm::vec3> moved;
    bool startersPlaced = false;
    Ref<SceneObject> starterBox, starterUnit;  ///< where restored objects were put back into the town
};
