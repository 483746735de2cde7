#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"

/// A placement: in a carton record the world pose of one product; in a shelf
/// slot record the slot's local grid position and the product's local rotation.
struct ItemTransform
{
    glm::vec3 itemPosition{0.0f};
    glm::quat itemRotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("itemPosition", itemPosition);
        v.Field("itemRotation", itemRotation);
    }
};
