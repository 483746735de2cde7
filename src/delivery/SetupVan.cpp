/*
 * Sells the van, keeps its purchase in the player record and switches it between parked and
 * driven. The purchase is read in OnCreate, or by OnUpdate on a later frame if the DataManager was
 * not there yet; loaded marks that this has happened. BuyVehicle and EnterVehicle both decide by
 * isUnlocked.
 */
#include "delivery/SetupVan.h"

#include <fmt/format.h>

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "orders/OrderManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "vehicles/KtVehicleController.h"

void SetupVan::OnCreate()
{
    LoadData();
    CheckUI();
    CargoVehicle::OnCreate();
}

void SetupVan::OnUpdate()
{
    // Once loaded is set this returns at once, so the record is not read again here.
    if (loaded || !DataManager::instance) return;
    LoadData();
    CheckUI();
}

void SetupVan::LoadData()
{
    DataManager* d = DataManager::instance.Get();
    if (!d) return;  // the data manager starts later: OnUpdate loads then
    isUnlocked = d->playerData.isVanBought;
    loaded = true;
}

void SetupVan::SaveData()
{
    DataManager* d = DataManager::instance.Get();
    if (!d) return;
    d->playerData.isVanBought = isUnlocked;
    DataManager::SaveData(SaveFileType::PlayerData, d->playerData);
}

void SetupVan::CheckUI()
{
    if (isUnlocked)
    {
        if (Text* t = vehiclePrice.Get()) t->text = "Vehicle is Bought";
        if (Button* b = buyButton.Get()) b->interactable = false;
    }
    else if (Text* t = vehiclePrice.Get())
        t->text = fmt::format("Buy Van for\n${}", vehicleObject.vehiclePrice);
}

void SetupVan::BuyVehicle()
{
    GameManager* gm = GameManager::instance.Get();
    // A purchase may come before OnUpdate has loaded. Reading the record now, if the DataManager
    // is there, keeps an owned van from being charged again.
    if (!loaded) LoadData();
    if (isUnlocked) return;
    // Cash equal to the price is enough: at a price of 500, 500 buys and 499 is refused. A missing
    // GameManager gives the same refusal.
    if (!gm || gm->playerCash < vehicleObject.vehiclePrice)
    {
        FPS_Constaints::newAlert.Raise("You do not have enough money to buy this vehicle");
        return;
    }
    FPS_Constaints::updateCash.Raise(-vehicleObject.vehiclePrice);
    // Must be set before SaveData and CheckUI, which copy it into the record and choose the
    // caption by it.
    isUnlocked = true;
    if (DayStatsManager* stats = DayStatsManager::instance.Get()) stats->otherCost += vehicleObject.vehiclePrice;
    SaveData();
    CheckUI();
}

void SetupVan::EnterVehicle()
{
    // Refused before the delivering flag, controller or lights are touched, so there is nothing to
    // undo.
    if (!isUnlocked)
    {
        FPS_Constaints::newAlert.Raise("Purchase Vehicle from the Store");
        return;
    }
    if (OrderManager* o = OrderManager::instance.Get()) o->isDelivering = true;
    if (KtVehicleController* c = vehicleController.Get()) c->SetEnabled(true);
    if (Component* l = lightController.Get()) l->SetEnabled(true);
    BeginRun();
}

void SetupVan::ExitVehicle()
{
    Park();
    if (OrderManager* o = OrderManager::instance.Get()) o->isDelivering = false;
    if (KtVehicleController* c = vehicleController.Get())
    {
        c->SetEnabled(false);
        if (AudioSource* a = c->engineAudioSource.Get()) a->Stop();
    }
    if (Component* l = lightController.Get()) l->SetEnabled(false);
    HandBack();
}
