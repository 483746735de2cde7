#pragma once
#include <vector>

#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The screen overlay's shared pieces, as scene references wired by the
/// world builder: the cash, day and clock labels, the panels and control
/// sets other components switch on and off, the context buttons (one per
/// UIButtons member, in order) and the item description panel.
class UIManager : public SingletonManager<UIManager>
{
public:
    Ref<Text> playerCashText;            ///< cash display in the top bar
    Ref<Text> dayText;                   ///< day number
    Ref<Text> timeText;                  ///< clock
    Ref<SceneObject> dayEndButton;
    Ref<SceneObject> dayEndLoading;      ///< the end-of-day screen
    Ref<SceneObject> topBar;
    Ref<SceneObject> storePanel;
    Ref<SceneObject> playerControls;     ///< walking controls
    Ref<SceneObject> driverControls;     ///< driving controls
    Ref<SceneObject> pickupControls;     ///< carrying controls
    std::vector<Ref<Button>> buttons;    ///< context buttons, in UIButtons order (7)
    Ref<Text> vehicleActionText;         ///< caption of the vehicle-action button
    Ref<SceneObject> shoppingButton;     ///< opens the shop panels; hidden while driving
    Ref<SceneObject> rotatePanel;        ///< furniture turn and place buttons
    Ref<CanvasGroup> itemDescriptionCanvasGroup;
    Ref<Text> itemNameText;
    Ref<Text> itemQuantityText;
    Ref<Image> itemIcon;
    Ref<SceneObject> objectiveObject;    ///< the objective marker

    /// Registers as the singleton.
    void OnCreate() override;
};
