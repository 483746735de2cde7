/*
 * Records the upgrades tab as seen whenever it is enabled.
 */
#include "shop/StoreUpgradesPanel.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/StoredSettings.h"

void StoreUpgradesPanel::OnEnable()
{
    if (StoredSettings::GetInt("StoreUpgradesInfo") <= 0) StoredSettings::SetInt("StoreUpgradesInfo", 1);
    if (SceneObject* badge = storeUpgradesInfoIcon.Get()) badge->SetActive(false);
    // Raised after the badge is off, so a listener scanning badges no longer finds this one lit.
    FPS_Constaints::checkIcons.Raise();
}
