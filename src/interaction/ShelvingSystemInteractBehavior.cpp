#include "interaction/ShelvingSystemInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "core/TutorialGate.h"
#include "interaction/Interaction.h"

void ShelvingSystemInteractBehavior::InteractionEvent()
{
    if (TutorialGate::TutorialRunning())
    {
        FPS_Constaints::newAlert.Raise("Complete Tutorial First");
        return;
    }
    OnDeselect();
    if (Interaction* use = GetInteraction()) FPS_Constaints::unboxFurniture.Raise(*use);
}
