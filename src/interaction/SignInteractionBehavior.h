#pragma once
#include "interaction/InteractBehavior.h"

/// The interact behaviour of the shop sign: its use list (scene-wired) opens or closes the shop through GameManager::StoreStatus.
/// Outline and use button on focus as every behaviour; no use action of its own.
class SignInteractionBehavior : public InteractBehavior
{
};
