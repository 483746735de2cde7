#pragma once
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"
#include "platform/scene/Ref.h"

class ShelvingSystem;

/// The interact behaviour of one shelf level: its use asks the carton in hand
/// (productBoxCheck) to put one product on this level. The level keeps focus.
class ShelfInteractBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    int shelfID = 0;                  ///< the level's index in its unit
    Ref<ShelvingSystem> parentObj;    ///< the unit

    /// Raises productBoxCheck with shelfID and the unit.
    void InteractionEvent() override;
};
