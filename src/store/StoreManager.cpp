#include "store/StoreManager.h"

#include <algorithm>
#include <ctime>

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
size_t Index(SaveFileType t) { return static_cast<size_t>(t); }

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
    if (IsDuplicate()) return;
    Ref<StoreManager> self(this);
    scene().AddPauseHook([self](bool) {
        if (self) self->FlushPending();
    });
    LoadData();
}

void StoreManager::LoadData()
{
    CheckStartup();
    SpawnBoxes();
    SpawnShelves();
    SpawnFurnitureCrates();
}

void StoreManager::CheckStartup()
{
    if (StoredSettings::GetInt("HasStarted") > 0) return;
    StoredSettings::SetInt("HasStarted", 1);
    // Lost stored settings (a damaged settings file set aside) must not give a
    // shop that has a saved layout a second starter carton and unit.
    if (DataManager* data = DataManager::instance.Get())
        if (!data->boxData.boxes.empty() || !data->shelvingSystemData.shelvingSystems.empty())
        {
            Log::Info("HasStarted was missing; the saved shop is kept as it is");
            return;
        }
    const glm::quat none(1, 0, 0, 0);
    if (startUpProduct && startUpProduct->productBoxPrefab.build)
    {
        SceneObject& box = scene().Instantiate(startUpProduct->productBoxPrefab, startUpProductPosition, none,
                                               boxesParent.Get());
        box.name = startUpProduct->objectName + "Box";
        box.SetActive(true);
    }
    if (startUpShelfObject && startUpShelfObject->furniturePrefab.build)
    {
        SceneObject& unit = scene().Instantiate(startUpShelfObject->furniturePrefab, startUpShelfPosition, none,
                                                furnitureParent.Get());
        unit.name = startUpShelfObject->objectName;
        unit.SetActive(true);
    }
}

void StoreManager::SpawnBoxes()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    std::vector<SingleBoxData>& boxes = data->boxData.boxes;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        SingleBoxData& record = boxes[i];
        Product* product = At(items, record.productID);
        if (!product || !product->emptyBox.build)
        {
            Skip(SaveFileType::BoxData, "record " + std::to_string(i) + " (\"" + record.productName + "\"): productID " +
                                            std::to_string(record.productID) + " names no product of the catalogue");
            continue;
        }
        SceneObject& box = scene().Instantiate(product->emptyBox, record.position, record.rotation, boxesParent.Get());
        record.instanceID = static_cast<float>(box.GetInstanceID());
        box.name = product->objectName + "Box";
        if (ProductBox* carton = box.GetComponent<ProductBox>())
        {
            carton->isOpen = record.isBoxOpen;
            carton->LoadQuantity(record.itemTransforms);
            SingleBoxData copy = record;
            copy.itemTransforms.clear();
            loadedBoxes.push_back(std::move(copy));
        }
        box.SetActive(true);
    }
}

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
            Skip(SaveFileType::ShelvingSystem,
                 name + ": shelvingSystemID " + std::to_string(record.shelvingSystemID) + " names no unit kind");
            continue;
        }
        SceneObject& unit = scene().Instantiate(kind->furniturePrefab, furnitureParent.Get());
        unit.transform.SetPosition(record.shelvingSystemPosition);
        ShelvingSystem* shelving = unit.GetComponent<ShelvingSystem>();
        MoveFurniture* move = unit.GetComponent<MoveFurniture>();
        if (move && move->modelTransform) move->modelTransform->transform.SetLocalRotation(record.shelvingSystemRotation);
        unit.name = kind->objectName;
        record.instanceID = static_cast<float>(unit.GetInstanceID());
        const size_t levels = shelving ? shelving->itemShelves.size() : 0;
        if (record.shelvingComponents.size() > levels)
            Skip(SaveFileType::ShelvingSystem, name + ": " + std::to_string(record.shelvingComponents.size()) +
                                                   " level records for a unit of " + std::to_string(levels) +
                                                   " levels; levels from " + std::to_string(levels) + " on skipped");
        for (size_t i = 0; shelving && i < std::min(levels, record.shelvingComponents.size()); ++i)
        {
            const ShelfComponents& lr = record.shelvingComponents[i];
            ItemPlacementClass& level = shelving->itemShelves[i];
            Log::InfoF("current component: {}", i);
            Log::InfoF("Count: {}", lr.shelfItems.size());
            ProductRef product;
            if (lr.shelfProductID >= 0)
            {
                if (!At(items, lr.shelfProductID))
                {
                    Skip(SaveFileType::ShelvingSystem, name + " level " + std::to_string(i) + ": shelfProductID " +
                                                           std::to_string(lr.shelfProductID) + " names no product");
                    continue;
                }
                product = items[static_cast<size_t>(lr.shelfProductID)];
                const size_t grid = static_cast<size_t>(product->floors * product->rows * product->columns);
                if (lr.shelfItems.size() < grid)
                {
                    Skip(SaveFileType::ShelvingSystem, name + " level " + std::to_string(i) + ": " +
                                                           std::to_string(lr.shelfItems.size()) + " slot records for a grid of " +
                                                           std::to_string(grid) + " slots");
                    continue;
                }
            }
            level.productObj = product;
            level.isFull = lr.isFull;
            level.productType = product ? product->productItem : Item{};
            if (!product) continue;
            shelving->SetPositions(level);  // logs "Run" before the grid
            for (size_t j = 0; j < level.shelfItems.size(); ++j)
            {
                const ShelfItemData& sr = lr.shelfItems[j];
                level.shelfItems[j].isOccupied = sr.isOccupied;
                if (!sr.isOccupied || !product->productPrefab.build) continue;
                SceneObject& piece = scene().Instantiate(product->productPrefab, level.itemParent.Get());
                piece.transform.SetLocalPosition(level.shelfItems[j].itemPosition);
                piece.transform.SetLocalRotation(sr.itemTransform.itemRotation);
                shelving->Shelve(piece, static_cast<int>(i), static_cast<int>(j));
                if (ProductItem* item = piece.GetComponent<ProductItem>()) FPS_Constaints::addItem.Raise(*item);
                piece.SetActive(true);
            }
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
    if (carton) carton->isDispose = true;
    if (auto it = std::ranges::find_if(loadedBoxes, [&](const SingleBoxData& b) { return b.instanceID == id; });
        it != loadedBoxes.end())
        loadedBoxes.erase(it);
    if (!carton) return;
    // The thrown-away carton must not come back: its record leaves the saved
    // list, and the file is rewritten from every carton still in the shop.
    std::erase_if(savedBoxes, [&](const SingleBoxData& b) { return b.instanceID == id; });
    ++holdDepth;
    for (ProductBox* other : scene().FindObjectsOfType<ProductBox>())
        if (!other->isDispose) other->SaveData();
    SaveBoxes();
    --holdDepth;
    FlushPending();
}

void StoreManager::RemoveFurniture(SceneObject& unit)
{
    const float id = static_cast<float>(unit.GetInstanceID());
    if (auto it = std::ranges::find_if(savedShelves, [&](const ShelfData& s) { return s.instanceID == id; });
        it != savedShelves.end())
        savedShelves.erase(it);
}

void StoreManager::SaveBoxes()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    Log::InfoF(" Before Save: {}", data->boxData.boxes.size());
    data->boxData.boxes = savedBoxes;
    Log::InfoF(" After Save: {}", data->boxData.boxes.size());
    WriteFile(SaveFileType::BoxData);
}

void StoreManager::SaveShelves()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    data->shelvingSystemData.shelvingSystems = savedShelves;
    WriteFile(SaveFileType::ShelvingSystem);
}

void StoreManager::SaveCrates()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    data->crateData.crates = savedCrates;
    WriteFile(SaveFileType::CrateData);
}

void StoreManager::WriteFile(SaveFileType type)
{
    if (holdDepth > 0 || scene().isDeliveringPause())
    {
        pending[Index(type)] = true;
        return;
    }
    WriteNow(type);
}

void StoreManager::FlushPending()
{
    if (holdDepth > 0) return;
    for (SaveFileType t : {SaveFileType::BoxData, SaveFileType::ShelvingSystem, SaveFileType::CrateData})
        if (pending[Index(t)])
        {
            pending[Index(t)] = false;
            WriteNow(t);
        }
}

void StoreManager::WriteNow(SaveFileType type)
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    if (skipped[Index(type)]) KeepOriginalAside(type);
    ++writes[Index(type)];
    switch (type)
    {
    case SaveFileType::BoxData: DataManager::SaveData(type, data->boxData); break;
    case SaveFileType::ShelvingSystem: DataManager::SaveData(type, data->shelvingSystemData); break;
    case SaveFileType::CrateData: DataManager::SaveData(type, data->crateData); break;
    default: break;
    }
}

void StoreManager::Skip(SaveFileType type, const std::string& what)
{
    Log::Error("Save file \"" + DataManager::FileName(type) + "\", " + what + "; that record is skipped");
    skipped[Index(type)] = true;
}

void StoreManager::KeepOriginalAside(SaveFileType type)
{
    skipped[Index(type)] = false;
    const std::string path = DataSystem::FullPath(type);
    if (!Storage::FileExists(path)) return;
    auto aside = DataSystem::MoveAside(type);
    if (aside)
        Log::Error("Save file \"" + DataManager::FileName(type) + "\" had records that could not be restored; the original is kept as \"" +
                   *aside + "\"");
    else
        Log::Error("Save file \"" + DataManager::FileName(type) + "\" had records that could not be restored and could not be kept aside");
}
