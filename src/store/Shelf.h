#pragma once
#include "platform/scene/Component.h"

/// Marks a shelf level's object; no fields, no behaviour.
class Shelf : public Component
{
};
