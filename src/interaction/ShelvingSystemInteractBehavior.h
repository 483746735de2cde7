#pragma once
#include "interaction/IGetObject.h"
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"
#include "platform/scene/Ref.h"

/// The interact behaviour of a whole shelving unit: its use starts placing the
/// unit (unboxFurniture); refused while the tutorial runs.
class ShelvingSystemInteractBehavior : public InteractBehavior, public IInteractionEvent, public IGetObject
{
public:
    Ref<SceneObject> moveObject;  ///< the unit's root, the object that is moved

    /// Tutorial block, deselect, then raise unboxFurniture with this object's interactable.
    void InteractionEvent() override;
    /// The unit's root.
    SceneObject* GetInteractObject() override { return moveObject.Get(); }
};
