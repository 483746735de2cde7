/*
 * Drives the shared overlay: button events from the hub rebind and show context buttons, while
 * direct calls fill the item panel or swap shop and top bar. Unwired label, icon and panel
 * references are skipped.
 */
#include "core/UIManager.h"

#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

void UIManager::OnCreate() { SingletonManager<UIManager>::OnCreate(); }

void UIManager::OnEnable()
{
    // A duplicate lives until the end of the frame, and subscribing it too would handle each event
    // twice.
    if (!IsDuplicate()) FPS_Constaints::button.Subscribe(this, &UIManager::ButtonMethod);
}

void UIManager::OnDisable() { FPS_Constaints::button.Unsubscribe(this, &UIManager::ButtonMethod); }

void UIManager::ButtonMethod(UIButtons button, bool doEnable, std::function<void()> buttonAction)
{
    const auto index = static_cast<size_t>(button);
    // An out-of-range number and an empty reference both end as null and are logged below.
    Button* target = static_cast<int>(button) >= 0 && index < buttons.size() ? buttons[index].Get() : nullptr;
    if (!target)
    {
        Log::Error("UI manager: no context button " + EnumName(button));
        return;
    }
    // Cleared on hiding as well, so no old action stays bound.
    target->onClick.RemoveAllListeners();
    if (doEnable && buttonAction) target->onClick.AddListener(std::move(buttonAction));
    target->gameObject().SetActive(doEnable);
}

void UIManager::ItemDescription(bool turnOn, const std::string& name, int quantity, const std::string& icon)
{
    CanvasGroup* panel = itemDescriptionCanvasGroup.Get();
    if (turnOn)
    {
        if (Text* t = itemNameText.Get()) t->text = name;
        if (Image* i = itemIcon.Get()) i->sprite = icon;
        if (Text* t = itemQuantityText.Get()) t->text = std::to_string(quantity);
    }
    if (panel) Tweens::Fade(*panel, turnOn ? 1.0f : 0.0f, itemDescriptionFadeSeconds);
}

void UIManager::OpenStore(bool isOpen)
{
    if (SceneObject* o = topBar.Get()) o->SetActive(!isOpen);
    if (SceneObject* o = storePanel.Get()) o->SetActive(isOpen);
}
