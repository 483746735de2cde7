/*
 * Turns focus changes into outline widths and button events: the components looked up and cached
 * at creation feed OnSelect, which shows a use button that calls back into the interactable, and
 * OnDeselect, which hides it.
 */
#include "interaction/InteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"

void InteractBehavior::OnCreate()
{
    if (!outlineManager) outlineManager = Ref<OutlineHighlight>(GetComponent<OutlineHighlight>());
    SetOutline(onDeselectOutline);
    GetInteraction();
}

Interaction* InteractBehavior::GetInteraction()
{
    if (!_interaction) _interaction = Ref<Interaction>(GetComponent<Interaction>());
    return _interaction.Get();
}

void InteractBehavior::SetOutline(float width)
{
    if (!outlineManager) return;
    outlineManager->width = width;
    outlineManager->Refresh();
}

void InteractBehavior::ShowUseButton()
{
    // The callback holds a Ref rather than a raw pointer, so a press that arrives after the
    // interactable is gone does nothing.
    Ref<Interaction> target(GetInteraction());
    FPS_Constaints::button.Raise(UIButtons::UseButton, true, [target] {
        if (target) target->OnInteract();
    });
}

void InteractBehavior::HideUseButton()
{
    FPS_Constaints::button.Raise(UIButtons::UseButton, false, nullptr);
}

void InteractBehavior::OnSelect()
{
    SetOutline(onSelectOutline);
    ShowDescription(true);
    ShowUseButton();
}

void InteractBehavior::OnDeselect()
{
    SetOutline(onDeselectOutline);
    ShowDescription(false);
    HideUseButton();
}
