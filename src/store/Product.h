#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Scene.h"
#include "store/Item.h"
#include "store/Placement.h"
#include "store/ProductLook.h"

/// One authored catalogue record: a sellable product or a furniture crate.
/// No behaviour writes it; everything is authored data (assets/stock).
/// A crate record is read like a product's; nothing reads its grid or flaps.
class Product
{
public:
    std::string objectName;  ///< the record's own asset name; names cartons ("<objectName>Box")
    std::string productName; ///< display name
    int id = 0;              ///< index in the store manager's list (items or furnitureCrates)
    std::string itemImage;   ///< sprite name of the icon
    Template productPrefab;    ///< one loose product (its ProductItem points back here)
    Template productBoxPrefab; ///< a full carton (for a crate record: the crate)
    Template emptyBox;         ///< an empty carton, refilled when a saved carton is rebuilt
    Item productItem = Item::BlueberryYogurt;
    int quantity = 0;          ///< pieces per carton
    float deliveryTime = 0;    ///< seconds
    float frontAngle = 0, backAngle = 0, leftAngle = 0, rightAngle = 0;  ///< flap open angles, degrees
    float currentPrice = 0;    ///< sale price of one piece, dollars
    float minPrice = 0;        ///< purchase price of one piece, dollars
    float DefaultBase = 0, maxPrice = 0;  ///< authored price bounds (not read)
    glm::vec3 holdingPosition{0.0f};  ///< carton's local position in the hand, metres
    glm::vec3 holdingRotation{0.0f};  ///< carton's local rotation in the hand, Euler degrees
    Placement placement = Placement::Shelf;
    glm::vec3 startPosition{0.0f};    ///< local position of the first slot on a level
    int rows = 0;
    float rowOffset = 0;     ///< along the level's local z, metres
    int columns = 0;
    float columnOffset = 0;  ///< along local x
    int floors = 0;
    float floorOffset = 0;   ///< along local y

    ProductLook look;        ///< how one piece is drawn
    glm::vec3 boxSize{0.4f, 0.3f, 0.3f};  ///< outer size of its carton, metres
};

using ProductRef = std::shared_ptr<Product>;
