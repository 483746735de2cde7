#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Scene.h"
#include "store/Item.h"
#include "store/Placement.h"

/// Authored catalogue record of one kind of shelving unit.
class ShelfObject
{
public:
    std::string objectName;    ///< the record's own asset name; names restored units
    int id = 0;                ///< index in the store manager's furniture list
    std::string ShelvingName;  ///< written into the unit's saved record
    ::Placement Placement = ::Placement::Shelf;  ///< authored (the unit's own shelfPlacement decides)
    Item shelfType = Item::SingleRack;
    float furniturePrice = 0;  ///< dollars (not read)
    Template furniturePrefab;  ///< the unit

    glm::vec3 size{1.0f};              ///< outer size of the unit, metres
    glm::vec3 levelSize{1.0f};         ///< usable width (x), clearance (y) and depth (z) of one level, metres
    std::vector<float> levelHeights;   ///< height of each level's surface above the floor, metres, in level order
    glm::vec4 color{1.0f};             ///< frame colour
};

using ShelfObjectRef = std::shared_ptr<ShelfObject>;
