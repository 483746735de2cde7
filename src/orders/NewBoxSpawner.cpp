/*
 * Keeps one parcel box at a time on the stack and accounts for the rest as a number. SpawnBox is
 * both the first fill at creation and the handler that runs when a box is taken; it settles the
 * taken box, then grows the next. The count moves in two steps, when a box finishes growing and
 * when it is taken, and the player record is updated at both. Purchases add to the stock and write
 * the file.
 */
#include "orders/NewBoxSpawner.h"

#include <fmt/format.h>

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

void NewBoxSpawner::OnCreate()
{
    SingletonManager::OnCreate();
    // A duplicate must stop here, or it would load the stock and grow a second box.
    if (IsDuplicate()) return;
    // Loading comes before SpawnBox, which refuses while the stock is still 0.
    LoadData();
    if (Text* t = boxPriceText.Get()) t->text = PriceCaption(boxesPrice);
    SpawnBox();
}

void NewBoxSpawner::OnEnable() { FPS_Constaints::spawnNewBox.Subscribe(this, &NewBoxSpawner::SpawnBox); }

void NewBoxSpawner::OnDisable() { FPS_Constaints::spawnNewBox.Unsubscribe(this, &NewBoxSpawner::SpawnBox); }

std::string NewBoxSpawner::PriceCaption(float price) { return fmt::format("Buy Boxes for ${}", price); }

void NewBoxSpawner::LoadData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Parcel boxes: no data manager to load from");
        return;
    }
    numberOfBoxesLeft = data->playerData.boxAmount;
}

void NewBoxSpawner::SaveData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Parcel boxes: no data manager to save to");
        return;
    }
    data->playerData.boxAmount = StockCount();
    DataManager::SaveData(SaveFileType::PlayerData, data->playerData);
}

void NewBoxSpawner::KeepCount()
{
    if (DataManager* data = DataManager::instance.Get()) data->playerData.boxAmount = StockCount();
}

void NewBoxSpawner::SpawnBox()
{
    // Asked for when the waiting box was taken (and once at the start): that one is used.
    if (boxWaiting)
    {
        // Clearing the flag is what uses the box up: with 9 in stock and one waiting, StockCount
        // drops from 10 to 9.
        boxWaiting = false;
        KeepCount();
    }
    if (numberOfBoxesLeft <= 0)
    {
        FPS_Constaints::newAlert.Raise("No More Boxes");
        return;
    }
    SceneObject* stack = boxParent.Get();
    SceneObject& box = stack ? scene().Instantiate(boxPrefab, stack->transform.position(), stack->transform.rotation(), stack)
                             : scene().Instantiate(boxPrefab);
    box.SetActive(true);
    // The tween ends later, when box or spawner may be gone, so the callback holds Refs and tests
    // each separately.
    Ref<SceneObject> grown(&box);
    Ref<NewBoxSpawner> self(this);
    Tweens::Scale(box.transform, 1.0f, kGrowSeconds).OnComplete([grown, self] {
        if (SceneObject* b = grown.Get())
        {
            if (Collider* c = b->GetComponent<Collider>()) c->SetEnabled(true);
            if (Rigidbody* r = b->GetComponent<Rigidbody>()) r->SetKinematic(false);
        }
        if (!self) return;
        // Stock falls only once the box is grown, and the flag rises with it, so the total holds:
        // 10 in stock becomes 9 plus 1 waiting.
        --self->numberOfBoxesLeft;
        self->boxWaiting = true;
        self->KeepCount();
    });
}

void NewBoxSpawner::BuyBoxes()
{
    GameManager* game = GameManager::instance.Get();
    // Cash equal to the price is enough.
    if (!game || game->playerCash < boxesPrice)
    {
        FPS_Constaints::newAlert.Raise("Not Enough Money To Buy Boxes");
        return;
    }
    FPS_Constaints::updateCash.Raise(-boxesPrice);
    if (DayStatsManager* stats = DayStatsManager::instance.Get()) stats->otherCost += boxesPrice;
    numberOfBoxesLeft += kLot;
    // Saved after the lot is added: 3 in stock and 1 waiting are written as 14.
    SaveData();
}
