#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/EnumNames.h"

/// The outline a product is drawn with; each is a few shared primitives.
enum class ProductShape : int32_t
{
    Bottle = 0,
    Jar = 1,
    Carton = 2,
    Can = 3,
    Box = 4,
    Tub = 5,
    Bag = 6,
    Tray = 7,
};

template <>
struct EnumNames<ProductShape>
{
    static constexpr std::array<std::string_view, 8> names{"Bottle", "Jar", "Carton", "Can", "Box", "Tub", "Bag", "Tray"};
};

/// How one product looks: its outline, overall size (metres) and two colours.
struct ProductLook
{
    ProductShape shape = ProductShape::Box;
    glm::vec3 size{0.1f};        ///< width (x), height (y), depth (z) of the whole product
    glm::vec4 color{1.0f};       ///< body colour
    glm::vec4 accentColor{1.0f}; ///< cap, lid, label or band
};
