#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"

class SceneObject;

/// One slot of a shelf level. isOccupied is true exactly when itemObj is set.
class ShelfClass
{
public:
    bool isOccupied = false;
    glm::vec3 itemPosition{0.0f};  ///< local to the level's itemParent, metres
    Ref<SceneObject> itemObj;      ///< the product standing there
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the product's local rotation at rest (where its placing turn ends)
};
