#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"
#include "core/ShelfComponents.h"

/// One shelving unit standing in the shop.
struct ShelfData
{
    std::string shelvingSystemName;
    float instanceID = 0;      ///< engine instance number when the record was made
    int shelvingSystemID = 0;  ///< index in the store manager's furniture catalogue
    glm::vec3 shelvingSystemPosition{0.0f};                    ///< world position
    glm::quat shelvingSystemRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< local rotation of the turnable model
    std::vector<ShelfComponents> shelvingComponents;           ///< one per level, in level order

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("shelvingSystemName", shelvingSystemName);
        v.Field("instanceID", instanceID, Limits::Any);
        v.Field("shelvingSystemID", shelvingSystemID, Limits::Id);
        v.Field("shelvingSystemPosition", shelvingSystemPosition);
        v.Field("shelvingSystemRotation", shelvingSystemRotation);
        v.Field("shelvingComponents", shelvingComponents);
    }
};
