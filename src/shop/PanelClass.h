#pragma once
#include <string>

#include "platform/scene/Ref.h"

class Button;
class SceneObject;

/// One tab of the shop computer's menu (authored).
struct PanelClass
{
    std::string panelName;            ///< authored name of the tab
    Ref<Button> panelButton;          ///< the tab's button; its image shows the tab state
    std::string selectedTextSprite;   ///< button sprite while the tab is open
    std::string deSelectedTextSprite; ///< button sprite while it is closed
    float selectorOffset = 0.0f;      ///< local x of the selector marker under this tab, reference pixels
    Ref<SceneObject> panelObject;     ///< the panel shown while the tab is open
};
