#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"

class DestinationClass;
class SceneObject;

/// One slot of a shelf level. isOccupied is true exactly when itemObj is set.
/// A slot whose product went into a parcel not yet delivered is held for the
/// parcel's address: it takes no other product and is saved as occupied, so
/// a restart before the delivery finds the product back on its shelf.
class ShelfClass
{
public:
    bool isOccupied = false;
    const DestinationClass* heldFor = nullptr;  ///< the address of the parcel that took this slot's product
    /// Neither standing product nor parcel hold.
    bool IsFree() const { return !isOccupied && !heldFor; }
    glm::vec3 itemPosition{0.0f};  ///< local to the level's itemParent, metres
    Ref<SceneObject> itemObj;      ///< the product standing there
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the product's local rotation at rest (where its placing turn ends)
};
