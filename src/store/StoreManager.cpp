/*
 * Rebuilds the shop from the save data at startup and writes it back as it changes. LoadData
 * places starters for a new shop, then spawns cartons, shelving units and crates from the data
 * manager's lists, correcting or leaving out records that do not fit the catalogue and reporting
 * these through Skip. Records and objects are tied together by instance ID, which is written into
 * a record again on restoring. For saving, records gather in the saved lists, and SaveBoxes,
 * SaveShelves and SaveCrates hand the data manager a function that copies the list when the file
 * is written.
 */
#include "store/StoreManager.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "core/DataManager.h"
#include "core/DataSystem.h"
#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StoredSettings.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"

namespace
{

// Finds a catalogue record by ID, which is its list position; -1 and IDs past the end give null,
// so callers need a single test for a bad ID.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int id)
{
    if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(id)].get();
}
}

void StoreManager::OnCreate()
{
    SingletonManager<StoreManager>::OnCreate();
    // A second manager stops here; loading again would put every saved object into the shop twice.
    if (IsDuplicate()) return;
    LoadData();
}

// The order matters: CheckStartup must look at the saved lists, and the spawn steps must read
// them, before SaveStarters runs, because saving writes the manager's own lists over them.
void StoreManager::LoadData()
{
    CheckStartup();
    SpawnBoxes();
    SpawnShelves();
    SpawnFurnitureCrates();
    if (startersPlaced) SaveStarters();
}

void StoreManager::CheckStartup()
{
    if (StoredSettings::GetInt("HasStarted") > 0) return;
    DataManager* data = DataManager::instance.Get();
    // Lost stored settings (a damaged settings file set aside, or a kill
    // between the first save and the key) must not give a shop that has a
    // saved layout a second starter carton and unit.
    if (data && (!data->boxData.boxes.empty() || !data->shelvingSystemData.shelvingSystems.empty()))
    {
        StoredSettings::SetInt("HasStarted", 1);
        Log::Info("HasStarted was missing; the saved shop is kept as it is");
        return;
    }
    const glm::quat none(1, 0, 0, 0);
    // Set even when neither starter has a template, so that SaveStarters still marks the first
    // start as done.
    startersPlaced = true;
    if (startUpProduct && startUpProduct->productBoxPrefab.build)
    {
        SceneObject& box = scene().Instantiate(startUpProduct->productBoxPrefab, startUpProductPosition, none,
                                               boxesParent.Get());
        box.name = startUpProduct->objectName + "Box";
        box.SetActive(true);
        starterBox = Ref<SceneObject>(&box);
    }
    if (startUpShelfObject && startUpShelfObject->furniturePrefab.build)
    {
        SceneObject& unit = scene().Instantiate(startUpShelfObject->furniturePrefab, startUpShelfPosition, none,
                                                furnitureParent.Get());
        unit.name = startUpShelfObject->objectName;
        unit.SetActive(true);
        starterUnit = Ref<SceneObject>(&unit);
    }
}

void StoreManager::SaveStarters()
{
    startersPlaced = false;
    SceneObject* box = starterBox.Get();
    SceneObject* unit = starterUnit.Get();
    // The starters are on disk before the key says they were placed, so a
    // kill at any moment of the first start never loses them.
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        StoredSettings::SetInt("HasStarted", 1);
        return;
    }
    data->BeginBatch();
    if (ProductBox* carton = box ? box->GetComponent<ProductBox>() : nullptr) carton->SaveData();
    if (ShelvingSystem* shelving = unit ? unit->GetComponent<ShelvingSystem>() : nullptr) shelving->SaveData();
    data->EndBatch();
    // After a failed write the key stays unset, and the next start places the starters again if it
    // finds no saved shop.
    if (!data->IsSaveFailing()) StoredSettings::SetInt("HasStarted", 1);
}

// Positions inside the town come back unchanged, as do all positions when there is no data
// manager, so a caller can compare with != to see whether anything moved.
glm::vec3 StoreManager::InTown(SaveFileType type, const std::string& record, const glm::vec3& position)
{
    DataManager* data = DataManager::instance.Get();
    if (!data || data->limits.InTown(position)) return position;
    // The list moved holds the places already given out and goes into each new search; cartons,
    // units and crates share it.
    const glm::vec3 to = data->limits.NearestFreeFloor(position, moved);
    moved.push_back(to);
    Skip(type, fmt::format("{}: position ({:g}, {:g}, {:g}) lies outside the town; moved to the nearest free floor at "
                           "({:g}, {:g}, {:g})",
                           record, position.x, position.y, position.z, to.x, to.y, to.z));
    return to;
}

void StoreManager::SpawnBoxes()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    std::vector<SingleBoxData>& boxes = data->boxData.boxes;
    loadedBoxes.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        SingleBoxData& record = boxes[i];
        const std::string name = "record " + std::to_string(i) + " (\"" + record.productName + "\")";
        Product* product = At(items, record.productID);
        if (!product || !product->emptyBox.build)
        {
            Skip(SaveFileType::BoxData, name + ": productID " + std::to_string(record.productID) +
                                            " names no product of the catalogue; the carton is not restored");
            continue;
        }
        // A carton's quantity is the products its record holds, never more than its product's carton.
        std::vector<ItemTransform>& pieces = record.itemTransforms;
        const size_t most = static_cast<size_t>(std::max(product->quantity, 0));
        if (pieces.size() > most)
        {
            Skip(SaveFileType::BoxData, fmt::format("{}: {} products in a carton of {}; the first {} are restored", name,
                                                    pieces.size(), most, most));
            // With 14 saved pieces and a carton of 12, the last two go; a saved quantity of 14
            // then differs from 12 and is reported as well.
            pieces.resize(most);
        }
        if (record.quantity != static_cast<int>(pieces.size()))
            Skip(SaveFileType::BoxData, fmt::format("{}: quantity {} but {} products saved; the carton holds {}", name,
                                                    record.quantity, pieces.size(), pieces.size()));
        record.quantity = static_cast<int>(pieces.size());
        const glm::vec3 at = InTown(SaveFileType::BoxData, name, record.position);
        if (at != record.position)
        {
            // The pieces are stored in the same space as the carton, so they move by the same
            // amount: a carton taken from x = 50 to x = 40 shifts each piece by -10. This needs
            // the old position, so the record's own position is updated afterwards.
            for (ItemTransform& t : pieces) t.itemPosition += at - record.position;
            record.position = at;
        }
        SceneObject& box = scene().Instantiate(product->emptyBox, record.position, record.rotation, boxesParent.Get());
        record.instanceID = static_cast<float>(box.GetInstanceID());
        box.name = product->objectName + "Box";
        if (ProductBox* carton = box.GetComponent<ProductBox>())
        {
            carton->isOpen = record.isBoxOpen;
            carton->LoadQuantity(record.itemTransforms);
            SingleBoxData copy;
            copy.productName = record.productName;
            copy.instanceID = record.instanceID;
            copy.productID = record.productID;
            copy.quantity = record.quantity;
            copy.isBoxOpen = record.isBoxOpen;
            copy.position = record.position;
            copy.rotation = record.rotation;
            loadedBoxes.push_back(std::move(copy));
        }
        box.SetActive(true);
    }
}

// A fault costs only the part it touches: an unknown unit kind drops the unit, a bad level record
// drops that level's products, and slot records past the grid drop only those slots. Slots are
// read by index, in the order in which SetPositions builds the grid and GetShelfItemData writes
// it.
void StoreManager::SpawnShelves()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    std::vector<ShelfData>& units = data->shelvingSystemData.shelvingSystems;
    for (size_t u = 0; u < units.size(); ++u)
    {
        ShelfData& record = units[u];
        const std::string name = "record " + std::to_string(u) + " (\"" + record.shelvingSystemName + "\")";
        ShelfObject* kind = At(furniture, record.shelvingSystemID);
        if (!kind || !kind->furniturePrefab.build)
        {
            Skip(SaveFileType::ShelvingSystem, name + ": shelvingSystemID " + std::to_string(record.shelvingSystemID) +
                                                   " names no unit kind; the unit and its products are not restored");
            continue;
        }
        record.shelvingSystemPosition = InTown(SaveFileType::ShelvingSystem, name, record.shelvingSystemPosition);
        SceneObject& unit = scene().Instantiate(kind->furniturePrefab, furnitureParent.Get());
        unit.transform.SetPosition(record.shelvingSystemPosition);
        ShelvingSystem* shelving = unit.GetComponent<ShelvingSystem>();
        MoveFurniture* move = unit.GetComponent<MoveFurniture>();
        if (move && move->modelTransform) move->modelTransform->transform.SetLocalRotation(record.shelvingSystemRotation);
        unit.name = kind->objectName;
        record.instanceID = static_cast<float>(unit.GetInstanceID());
        const size_t levels = shelving ? shelving->itemShelves.size() : 0;
        std::vector<bool> restored(levels, false);
        std::vector<int> beyond;
        for (size_t i = 0; shelving && i < record.shelvingComponents.size(); ++i)
        {
            const ShelfComponents& lr = record.shelvingComponents[i];
            const int index = lr.shelfIndex;
            const std::string levelName = name + " level " + std::to_string(index);
            if (index < 0 || static_cast<size_t>(index) >= levels)
            {
                // Collected here and reported in one message after the loop, so a unit with fewer
                // levels than its record does not give a message per level.
                beyond.push_back(index);
                continue;
            }
            if (restored[static_cast<size_t>(index)])
            {
                Skip(SaveFileType::ShelvingSystem, levelName + ": a second record of this level; it is not restored");
                continue;
            }
            // Marked before the checks below, so the first record of a level decides even when it
            // is then refused; a later one cannot take its place.
            restored[static_cast<size_t>(index)] = true;
            ItemPlacementClass& level = shelving->itemShelves[static_cast<size_t>(index)];
            Log::DebugF("current component: {}", i);
            Log::DebugF("Count: {}", lr.shelfItems.size());
            // Slots held for a parcel were saved as occupied and count here, so an undelivered
            // product stands on its shelf again after loading.
            const size_t occupied = static_cast<size_t>(
                std::count_if(lr.shelfItems.begin(), lr.shelfItems.end(), [](const ShelfItemData& d) { return d.isOccupied; }));
            ProductRef product;
            if (lr.shelfProductID < 0)
            {
                if (occupied > 0)
                    Skip(SaveFileType::ShelvingSystem,
                         fmt::format("{}: shelfProductID -1 (no product) but {} occupied slots; their kind is unknown, so "
                                     "those {} products are not restored and the level is empty",
                                     levelName, occupied, occupied));
                continue;
            }
            if (!At(items, lr.shelfProductID))
            {
                Skip(SaveFileType::ShelvingSystem, fmt::format("{}: shelfProductID {} names no product; its {} products are "
                                                               "not restored and the level is empty",
                                                               levelName, lr.shelfProductID, occupied));
                continue;
            }
            // At gives a plain pointer, but the level needs the shared one, which AddProduct
            // compares with the carton's to tell whether the kinds match.
            product = items[static_cast<size_t>(lr.shelfProductID)];
            const size_t grid = static_cast<size_t>(std::max(product->floors * product->rows * product->columns, 0));
            // A slot record is read by index for each grid slot, so a shorter list would be read
            // past its end. With 3 floors, 2 rows and 4 columns the grid has 24 slots, and 20
            // records are refused.
            if (lr.shelfItems.size() < grid)
            {
                Skip(SaveFileType::ShelvingSystem,
                     fmt::format("{}: {} slot records for a grid of {} slots; its {} products are not restored and the "
                                 "level is empty",
                                 levelName, lr.shelfItems.size(), grid, occupied));
                continue;
            }
            // Stepping grid places past the beginning is valid because shorter lists were refused
            // above. With 26 records for 24 slots, 10 occupied and 1 of them past the grid, 9
            // products are left to restore.
            const size_t extra = static_cast<size_t>(std::count_if(
                lr.shelfItems.begin() + static_cast<std::ptrdiff_t>(grid), lr.shelfItems.end(),
                [](const ShelfItemData& d) { return d.isOccupied; }));
            if (lr.shelfItems.size() > grid)
                Skip(SaveFileType::ShelvingSystem,
                     fmt::format("{}: {} slot records for a grid of {} slots; the slots past the grid ({} occupied) are "
                                 "not restored",
                                 levelName, lr.shelfItems.size(), grid, extra));
            // Must be set before SetPositions, which takes the grid from productObj and adds no
            // slots without it.
            level.productObj = product;
            level.productType = product->productItem;
            shelving->SetPositions(level);  // logs "Run" before the grid
            for (size_t j = 0; j < level.shelfItems.size(); ++j)
            {
                const ShelfItemData& sr = lr.shelfItems[j];
                if (!sr.isOccupied || !product->productPrefab.build) continue;
                SceneObject& piece = scene().Instantiate(product->productPrefab, level.itemParent.Get());
                // The place comes from the catalogue's grid and only the turn from the record, so
                // a changed grid moves saved products to the new slot positions.
                piece.transform.SetLocalPosition(level.shelfItems[j].itemPosition);
                piece.transform.SetLocalRotation(sr.itemTransform.itemRotation);
                shelving->Shelve(piece, index, static_cast<int>(j));
                // Shelve does not set the rest turn; without this line the next save would write
                // the slot's default turn for this product.
                level.shelfItems[j].restRotation = sr.itemTransform.itemRotation;
                if (ProductItem* item = piece.GetComponent<ProductItem>()) FPS_Constaints::addItem.Raise(*item);
                piece.SetActive(true);
            }
            if (occupied - extra == 0)
            {
                // A claimed level without products is released, as its last product leaving would.
                level.productObj.reset();
                level.shelfItems.clear();
            }
            level.isFull = ShelvingSystem::GetFull(level);
        }
        if (!beyond.empty())
        {
            std::string which;
            for (size_t k = 0; k < beyond.size(); ++k) which += (k ? ", " : "") + std::to_string(beyond[k]);
            Skip(SaveFileType::ShelvingSystem,
                 fmt::format("{}: {} level records for a unit of {} levels; the records of level{} {} are left out, the "
                             "unit and its other levels are restored",
                             name, record.shelvingComponents.size(), levels, beyond.size() == 1 ? "" : "s", which));
        }
        loadedShelves.push_back(record);
        unit.SetActive(true);
    }
}

void StoreManager::SpawnFurnitureCrates()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    std::vector<CrateComponents>& crates = data->crateData.crates;
    for (size_t i = 0; i < crates.size(); ++i)
    {
        CrateComponents& record = crates[i];
        Product* crate = At(furnitureCrates, record.crateID);
        if (!crate || !crate->productBoxPrefab.build)
        {
            Skip(SaveFileType::CrateData,
                 "record " + std::to_string(i) + ": crateID " + std::to_string(record.crateID) + " names no crate");
            continue;
        }
        record.cratePosition = InTown(SaveFileType::CrateData, "record " + std::to_string(i), record.cratePosition);
        SceneObject& obj = scene().Instantiate(crate->productBoxPrefab, furnitureCrateParent.Get());
        record.instanceID = static_cast<float>(obj.GetInstanceID());
        obj.name = crate->objectName;
        obj.transform.SetPositionAndRotation(record.cratePosition, record.crateRotation);
        obj.SetActive(true);
    }
}

void StoreManager::RemoveBox(SceneObject& box)
{
    const float id = static_cast<float>(box.GetInstanceID());
    ProductBox* carton = box.GetComponent<ProductBox>();
    // Set before the loop below, which may still find this carton in the scene and must not save
    // it again.
    if (carton) carton->isDispose = true;
    if (auto it = std::ranges::find_if(loadedBoxes, [&](const SingleBoxData& b) { return b.instanceID == id; });
        it != loadedBoxes.end())
        loadedBoxes.erase(it);
    if (!carton) return;
    // The thrown-away carton must not come back: its record leaves the saved
    // list, and the file is rewritten (once) from every carton still in the shop.
    std::erase_if(savedBoxes, [&](const SingleBoxData& b) { return b.instanceID == id; });
    DataManager* data = DataManager::instance.Get();
    if (data) data->BeginBatch();
    for (ProductBox* other : scene().FindObjectsOfType<ProductBox>())
        if (!other->isDispose) other->SaveData();
    // Asked for here as well, so the file is rewritten even when no other carton is left to save
    // itself.
    SaveBoxes();
    if (data) data->EndBatch();
}

// Changes only savedShelves, not the file. SaveData calls it before adding the unit's new record,
// so a unit saved again moves to the end of the list.
void StoreManager::RemoveFurniture(SceneObject& unit)
{
    const float id = static_cast<float>(unit.GetInstanceID());
    if (auto it = std::ranges::find_if(savedShelves, [&](const ShelfData& s) { return s.instanceID == id; });
        it != savedShelves.end())
        savedShelves.erase(it);
}

void StoreManager::ReleaseParcel(const DestinationClass& address)
{
    bool held = false;
    // The call stands left of the ||, so every unit is asked even after one has answered true; the
    // other way round, slots held in later units would stay held.
    for (ShelvingSystem* unit : scene().FindObjectsOfType<ShelvingSystem>(true)) held = unit->ReleaseParcel(address) || held;
    if (!held) return;
    // The shelves are written as they stand now, so the cartons go with them:
    // a product shelved since the last pause must not be both on a shelf and in its carton.
    DataManager* data = DataManager::instance.Get();
    if (data) data->BeginBatch();
    // A unit being moved is not saved, as in OnPause.
    for (ShelvingSystem* unit : scene().FindObjectsOfType<ShelvingSystem>(true))
        if (MoveFurniture* move = unit->moveFurniture.Get(); !move || !move->isMoving) unit->SaveData();
    for (ProductBox* carton : scene().FindObjectsOfType<ProductBox>(true))
        if (!carton->isDispose) carton->SaveData();
    SaveBoxes();
    if (data) data->EndBatch();
}

void StoreManager::SaveBoxes()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    Log::DebugF(" Before Save: {}", data->boxData.boxes.size());
    // The list is copied once, when the data manager writes the file.
    Ref<StoreManager> self(this);
    // The function runs at the write, so records added after this call, for example later in a
    // batch, are included. The whole list is replaced, so a carton without a record in savedBoxes
    // is gone from the file. If the manager no longer exists by then, the data manager's list
    // stays as it is.
    data->Save(SaveFileType::BoxData, [self, data] {
        if (self) data->boxData.boxes = self->savedBoxes;
    });
    Log::DebugF(" After Save: {}", savedBoxes.size());
}

void StoreManager::SaveShelves()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    Ref<StoreManager> self(this);
    data->Save(SaveFileType::ShelvingSystem, [self, data] {
        if (self) data->shelvingSystemData.shelvingSystems = self->savedShelves;
    });
}

void StoreManager::SaveCrates()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    Ref<StoreManager> self(this);
    // The loaded crate list is replaced by savedCrates here, so that list must hold each crate
    // that is to survive the next start.
    data->Save(SaveFileType::CrateData, [self, data] {
        if (self) data->crateData.crates = self->savedCrates;
    });
}

int StoreManager::WriteCount(SaveFileType type) const
{
    DataManager* data = DataManager::instance.Get();
    return data ? data->WriteCount(type) : 0;
}

// Only reports; leaving a record out is up to the caller. InTown and the quantity check call it
// too and go on with the corrected record. Without a data manager the message goes to the log.
void StoreManager::Skip(SaveFileType type, const std::string& what)
{
    if (DataManager* data = DataManager::instance.Get())
        data->KeepOriginal(type, what);
    else
        Log::Error("Save file \"" + DataManager::FileName(type) + "\", " + what);
}
