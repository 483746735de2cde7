/*
 * Holds the running cash and shop state and mirrors them into the shared player record. Creation
 * loads the record first and then sets the signs from it. After that, an accepted cash change or
 * sign use updates the fields, then the label or signs, and ends in SaveData. Cash changes arrive
 * through an event subscribed from OnCreate to OnDisable, while StoreStatus is the guarded way
 * into the public ChangeStoreState.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/FieldLimits.h"

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/Money.h"
#include "core/RecordJson.h"
#include "core/UIManager.h"
#include "platform/log/Log.h"

void GameManager::OnCreate()
{
    SingletonManager<GameManager>::OnCreate();
    Log::Info("Game Manager Awake");
    FPS_Constaints::updateCash.Subscribe(this, &GameManager::UpdateCash);
    // Must come before StartStore, which picks the sign from the isStoreOpen loaded here.
    LoadData();
    StartStore();
}

void GameManager::OnDisable() { FPS_Constaints::updateCash.Unsubscribe(this, &GameManager::UpdateCash); }

void GameManager::UpdateCash(float newCash)
{
    // A NaN would pass through the clamp below unchanged and turn each later sum into NaN as well.
    if (!std::isfinite(newCash))
    {
        Log::Error("Cash change refused: the amount is not a finite number");
        return;
    }
    Log::Info("Updating Cash: " + Money::Amount(newCash));
    // The cash is held within what the player file can store, so the cash
    // shown is always the cash saved.
    const double wanted = static_cast<double>(playerCash) + static_cast<double>(newCash);
    // The sum is taken in double because two large floats could overflow to infinity. Clamp
    // returns an in-range value unchanged, so the exact comparison below detects only a real cut.
    const double held = std::clamp(wanted, Limits::Money.min, Limits::Money.max);
    if (held != wanted)
        Log::Error(fmt::format("Cash held at {}: the player file stores {} to {}", Money::Amount(static_cast<float>(held)),
                               Money::Amount(static_cast<float>(Limits::Money.min)),
                               Money::Amount(static_cast<float>(Limits::Money.max))));
    playerCash = static_cast<float>(held);
    ShowCash();
    SaveData();
}

void GameManager::StoreStatus(bool isOpen)
{
    // An unset callback tests false and so lets the call through. A refusal returns before the
    // day-end check, so that alert is not raised on top.
    if (tutorialAllowsSign && !tutorialAllowsSign()) return;
    if (isDayEnded && isDayEnded())
    {
        FPS_Constaints::newAlert.Raise("End Day To Progress");
        return;
    }
    if (!firstOpen)
    {
        // Set before ChangeStoreState, whose SaveData then stores it, so a reload does not start
        // the day clock a second time.
        firstOpen = true;
        FPS_Constaints::setDayStart.Raise();
    }
    ChangeStoreState(isOpen);
}

void GameManager::ChangeStoreState(bool isOpen)
{
    isStoreOpen = isOpen;
    if (SceneObject* s = closeSign.Get()) s->SetActive(!isOpen);
    if (SceneObject* s = openSign.Get()) s->SetActive(isOpen);
    FPS_Constaints::playSound.Raise(isStoreOpen ? SoundEffects::ShopOpenSound : SoundEffects::ShopCloseSound);
    SaveData();
}

// Sets the signs without the sound and the save of ChangeStoreState, since loading is not a change
// of state.
void GameManager::StartStore()
{
    if (SceneObject* s = openSign.Get()) s->SetActive(isStoreOpen);
    if (SceneObject* s = closeSign.Get()) s->SetActive(!isStoreOpen);
}

void GameManager::LoadData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Game manager: no data manager to load from");
        return;
    }
    const PlayerData& record = data->playerData;
    std::vector<std::string> problems;
    Log::Info("Player data GM : " + RecordJson::Write(record, problems));
    playerCash = record.playerMoney;
    ShowCash();
    firstOpen = record.firstEntry;
    isStoreOpen = record.isStoreOpen;
}

void GameManager::SaveData()
{
    Log::Info("Data saved");
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Game manager: no data manager to save to");
        return;
    }
    // Only these three fields are overwritten; the rest of the shared record is saved as it stands
    // there.
    data->playerData.playerMoney = playerCash;
    data->playerData.firstEntry = firstOpen;
    data->playerData.isStoreOpen = isStoreOpen;
    DataManager::SaveData(SaveFileType::PlayerData, data->playerData);
}

void GameManager::ShowCash()
{
    if (UIManager* ui = UIManager::instance.Get())
        if (Text* label = ui->playerCashText.Get()) label->text = Money::Label(playerCash);
}
