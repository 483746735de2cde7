#pragma once
#include "platform/scene/Component.h"

/// Marks the delivery van; no behaviour of its own.
class DeliveryVan : public Component
{
};
