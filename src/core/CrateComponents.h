#pragma once
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"

/// One unopened furniture crate.
struct CrateComponents
{
    std::string crateName;  ///< written empty
    float instanceID = 0;   ///< engine instance number when the record was made
    int crateID = 0;        ///< index of the furniture record the crate holds
    glm::vec3 cratePosition{0.0f};                    ///< world position
    glm::quat crateRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world rotation

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("crateName", crateName);
        v.Field("instanceID", instanceID, Limits::Any);
        v.Field("crateID", crateID, Limits::Id);
        v.Field("cratePosition", cratePosition);
        v.Field("crateRotation", crateRotation);
    }
};
