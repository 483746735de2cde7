#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class InteractionStateMachine;

/// The hand's keys: the touch-control package's named buttons "Use", "Drop"
/// and "Throw" (keyboard, mouse while captured, controller) act like the
/// on-screen buttons. "Use" presses the use button while it is shown; "Drop"
/// and "Throw" call the machine's DropThrow while something is held.
/// Read each frame (game frame clock), after the input phase.
class InteractionKeys : public Component
{
public:
    Ref<InteractionStateMachine> machine;
    /// Acts on this frame's presses of the three named buttons.
    void OnUpdate() override;

    /// The UI manager's use button when it is shown and can be pressed, else nullptr.
    static Button* ShownUseButton();
    /// False while the on-screen carrying button `name` ("Drop", "Throw") is
    /// hidden or covered (a menu over it): its key is not taken then.
    bool CarryingButtonFree(const char* name);
};
