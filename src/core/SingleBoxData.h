#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FieldLimits.h"
#include "core/ItemTransform.h"

/// One stock carton lying in the shop.
struct SingleBoxData
{
    std::string productName;  ///< the product's name followed by "Box"
    float instanceID = 0;     ///< engine instance number when the record was made
    int productID = 0;        ///< index in the store manager's product catalogue
    int quantity = 0;         ///< products in the carton (a restore counts itemTransforms instead)
    bool isBoxOpen = false;
    glm::vec3 position{0.0f};                       ///< world position
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};     ///< world rotation
    std::vector<ItemTransform> itemTransforms;      ///< one per product still inside, in child order

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("productName", productName);
        v.Field("instanceID", instanceID, Limits::Any);
        v.Field("productID", productID, Limits::Id);
        v.Field("quantity", quantity, FieldLimits{0, 10000});
        v.Field("isBoxOpen", isBoxOpen);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("itemTransforms", itemTransforms);
    }
};
