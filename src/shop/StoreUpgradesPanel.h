#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// The store-upgrades tab of the shop computer: marks itself seen when shown.
/// The upgrades themselves are the expansion manager's.
class StoreUpgradesPanel : public Component
{
public:
    Ref<SceneObject> storeUpgradesInfoIcon;  ///< the tab's badge

    /// Sets "StoreUpgradesInfo" to 1 the first time, hides the badge, raises checkIcons.
    void OnEnable() override;
};
