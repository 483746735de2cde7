#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonManager.h"
#include "core/UIButtons.h"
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
    /// Subscribes ButtonMethod to the hub's button event.
    void OnEnable() override;
    /// Unsubscribes ButtonMethod.
    void OnDisable() override;

    /// Shows the context button bound to `buttonAction` (doEnable) or hides it:
    /// its run-time click listeners are removed (scene-wired ones stay), then
    /// when shown `buttonAction` becomes its only run-time listener; its object
    /// is active exactly when shown. The handler of the button event.
    void ButtonMethod(UIButtons button, bool doEnable, std::function<void()> buttonAction);
    /// Shows (turnOn) the item description with the name, icon sprite and the
    /// count as a plain integer, fading the panel to opaque over 0.25 game
    /// seconds; hiding only fades it to transparent, keeping the last contents.
    void ItemDescription(bool turnOn, const std::string& name, int quantity, const std::string& icon);
    /// Shows the shop panel (isOpen) in place of the top bar, or the top bar in its place.
    void OpenStore(bool isOpen);

    static constexpr float itemDescriptionFadeSeconds = 0.25f;
};
