#pragma once
#include "interaction/InteractBehavior.h"

/// The interact behaviour of the trash can: its use list (scene-wired) throws the box in hand away through the state machine's OnDispose.
/// Outline and use button on focus as every behaviour; no use action of its own.
class TrashCanInteractBehavior : public InteractBehavior
{
};
