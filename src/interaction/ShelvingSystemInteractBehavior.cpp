/*
 * Turns a use of the unit into a placement request outside the tutorial; without an interactable,
 * focus is dropped but nothing is raised.
 */
#include "interaction/ShelvingSystemInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "interaction/Interaction.h"
#include "tutorial/TutorialManager.h"

void ShelvingSystemInteractBehavior::InteractionEvent()
{
    if (TutorialManager::IsRunning())
    {
        FPS_Constaints::newAlert.Raise("Complete Tutorial First");
        return;
    }
    OnDeselect();
    if (Interaction* use = GetInteraction()) FPS_Constaints::unboxFurniture.Raise(*use);
}
