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

class SceneObject;

/// Owns the shop's catalogues and rebuilds its layout at every start: the
/// cartons lying about, the shelving units with every product on them and
/// the unopened crates, each from its save file; on the very first start it
/// places the starter carton and unit instead. During play it collects the
/// records that cartons, units and crates write about themselves.
///
/// Writing: each save operation has its file written whole. While the scene
/// delivers an application pause (or during a disposal's re-save), writes
/// are held and each file is written once when the delivery ends, with the
/// same bytes the last of the held writes would have produced.
///
/// A saved record that cannot be restored (an id outside its catalogue, more
/// levels than the unit has, fewer slots than the grid) is skipped with an
/// error line naming the file and the record; the original file is then
/// kept beside it under a damaged-and-when name before anything overwrites it.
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
    /// On the first start ("HasStarted" not set): places the starter carton and unit and sets the key.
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

    /// Writes the held files now (called when a pause delivery ends).
    void FlushPending();
    /// How many times each file has been written in this run (BoxData, ShelvingSystem, CrateData).
    int WriteCount(SaveFileType type) const { return writes[static_cast<size_t>(type)]; }

private:
    void WriteFile(SaveFileType type);
    void WriteNow(SaveFileType type);
    void KeepOriginalAside(SaveFileType type);
    void Skip(SaveFileType type, const std::string& what);

    std::array<bool, 5> pending{};
    std::array<int, 5> writes{};
    std::array<bool, 5> skipped{};
    int holdDepth = 0;
};
