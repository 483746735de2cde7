/*
 * Keeps one summary badge in step with a list of other badges. While the component is enabled, one
 * event lights the badge outright and another scans the list and lights it at the first active
 * icon. Only Opened puts it out.
 */
#include "shop/ShopButton.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"

void ShopButton::OnEnable()
{
    FPS_Constaints::turnOnShopInfo.Subscribe(this, &ShopButton::TurnOnInfo);
    FPS_Constaints::checkIcons.Subscribe(this, &ShopButton::CheckIcons);
    // Events raised while the button was disabled were missed, so the icons are scanned once here.
    CheckIcons();
}

void ShopButton::OnDisable()
{
    FPS_Constaints::turnOnShopInfo.Unsubscribe(this, &ShopButton::TurnOnInfo);
    FPS_Constaints::checkIcons.Unsubscribe(this, &ShopButton::CheckIcons);
}

void ShopButton::CheckIcons()
{
    for (const Ref<SceneObject>& icon : otherInfoIcons)
        if (SceneObject* o = icon.Get(); o && o->activeSelf())
        {
            TurnOnInfo();
            return;
        }
}

void ShopButton::TurnOnInfo()
{
    if (SceneObject* badge = shopInfoIcon.Get(); badge && !badge->activeSelf()) badge->SetActive(true);
}

void ShopButton::Opened()
{
    if (SceneObject* badge = shopInfoIcon.Get()) badge->SetActive(false);
}
