#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// The heads-up button that opens the shop computer's menu, with its badge:
/// lit when a customer order arrives or while a panel's own badge is lit.
class ShopButton : public Component
{
public:
    Ref<SceneObject> shopInfoIcon;               ///< the button's badge
    std::vector<Ref<SceneObject>> otherInfoIcons;///< the panels' badges

    /// Subscribes TurnOnInfo to turnOnShopInfo and CheckIcons to checkIcons, then CheckIcons.
    void OnEnable() override;
    /// Unsubscribes both.
    void OnDisable() override;
    /// Shows the badge when any panel badge is lit; never hides it.
    void CheckIcons();
    /// Shows the badge.
    void TurnOnInfo();
    /// The menu was opened from the button: its badge goes, CheckIcons brings it back while panels have news.
    void Opened();
};
