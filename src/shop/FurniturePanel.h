#pragma once
#include "platform/scene/Component.h"

/// Marks the furniture tab's panel; it has no fields and no behaviour.
class FurniturePanel : public Component
{
};
