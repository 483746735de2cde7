#pragma once
#include "interaction/InteractBehavior.h"

/// The interact behaviour of the shop computer: its use list (scene-wired) opens the shop computer's screen.
/// Outline and use button on focus as every behaviour; no use action of its own.
class ComputerInteractionBehavior : public InteractBehavior
{
};
