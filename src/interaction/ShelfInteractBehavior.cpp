/*
 * Forwards a use of the level as an event while its unit exists.
 */
#include "interaction/ShelfInteractBehavior.h"

#include "core/FPS_Constaints.h"
#include "store/ShelvingSystem.h"

void ShelfInteractBehavior::InteractionEvent()
{
    if (ShelvingSystem* unit = parentObj.Get()) FPS_Constaints::productBoxCheck.Raise(shelfID, *unit);
}
