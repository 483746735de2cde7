/*
 * Switches between tabs by closing the panel at currentPanelIndex and opening the requested one,
 * with the button sprites and the marker following. Tutorial rules are checked first, then the
 * index range, so a refused request leaves the open tab as it was.
 */
#include "shop/StoreUI.h"

#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tutorial/TutorialManager.h"

namespace
{
void SetSprite(const Ref<Button>& button, const std::string& sprite)
{
    if (Button* b = button.Get())
        if (Image* image = b->GetComponent<Image>()) image->sprite = sprite;
}
}

void StoreUI::OnStart() { OpenPanel(currentPanelIndex); }

void StoreUI::OpenPanel(int panelIndex)
{
    if (TutorialManager::IsRunning())
    {
        const bool orderStep = TutorialManager::IsAt(TutorialStep::FirstOrder);
        const bool buyingStep = TutorialManager::IsAt(TutorialStep::BuyStock);
        // At the order step a request for tab 1 raises the alert and stops here; at the buying
        // step tab 1 passes and tab 0 is refused.
        if ((orderStep && panelIndex != 0) || (buyingStep && panelIndex != 1))
        {
            FPS_Constaints::newAlert.Raise("Place a New Order to Progress");
            return;
        }
        if (buyingStep) tutorialStep7.Invoke();
    }
    if (panelIndex < 0 || panelIndex >= static_cast<int>(panels.size()))
    {
        Log::Error("Store UI: no tab " + std::to_string(panelIndex));
        return;
    }
    // The old tab closes before the new one opens. OnStart reopens the current index, and with the
    // order reversed that panel would end up hidden.
    if (currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(panels.size()))
    {
        PanelClass& current = panels[static_cast<size_t>(currentPanelIndex)];
        if (SceneObject* o = current.panelObject.Get()) o->SetActive(false);
        SetSprite(current.panelButton, current.deSelectedTextSprite);
    }
    PanelClass& next = panels[static_cast<size_t>(panelIndex)];
    if (SceneObject* o = next.panelObject.Get()) o->SetActive(true);
    if (SceneObject* selector = selectorTransform.Get())
        Tweens::LocalMoveX(selector->transform, next.selectorOffset, kSelectorSeconds);
    SetSprite(next.panelButton, next.selectedTextSprite);
    currentPanelIndex = panelIndex;
}
