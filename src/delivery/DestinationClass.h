#pragma once
#include <memory>
#include <string>

#include "delivery/Destination.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// One delivery address of the town. An address is free for a new order only
/// while it carries no order (inOrderQueue) and is no open destination of the
/// current run (isDestinationSet).
class DestinationClass
{
public:
    std::string destinationName;      ///< authored label ("House 4")
    bool isDestinationSet = false;    ///< a parcel for it is on its way
    bool inOrderQueue = false;        ///< it carries a waiting or active order
    float amountPayable = 0;          ///< dollars paid on delivery; 0 once paid
    std::shared_ptr<Destination> destinationObject;  ///< the address's data
    Ref<SceneObject> destinationPoint;               ///< the drop-off point on the road in front

    /// True while neither an order nor an open delivery holds the address.
    bool IsFree() const { return !inOrderQueue && !isDestinationSet; }
};
