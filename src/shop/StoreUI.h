#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "shop/PanelClass.h"

class Transform;
class SceneObject;

/// The shop computer's menu: a row of tabs, one panel shown at a time, and a
/// selector marker that slides under the open tab. During the tutorial the
/// buying steps let only their own tab open.
class StoreUI : public Component
{
public:
    static constexpr float kSelectorSeconds = 0.5f;

    int currentPanelIndex = 0;        ///< the open tab (its authored value opens on the first frame)
    std::vector<PanelClass> panels;
    Ref<SceneObject> selectorTransform;  ///< the selector marker (UI object)
    EventList<> tutorialStep7;        ///< invoked when the tutorial's buying step opens the stock tab

    /// First frame: OpenPanel(currentPanelIndex).
    void OnStart() override;
    /// Opens tab `panelIndex` (bound to the tab buttons); refused with
    /// "Place a New Order to Progress" at the tutorial's order step (only tab 0) and buying step (only tab 1).
    void OpenPanel(int panelIndex);
};
