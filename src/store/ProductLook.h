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

/// The simple picture printed on a product's label under its name.
enum class LabelPicture : int32_t
{
    Plain = 0,   ///< none: the label's card and bands only
    Stripes = 1, ///< slanting stripes
    Dots = 2,    ///< a row of dots (bubbles, grains)
    Wave = 3,    ///< a wavy band
    Fruit = 4,   ///< round fruits with a leaf
    Drop = 5,    ///< drops
    Checks = 6,  ///< a checked band
};

template <>
struct EnumNames<LabelPicture>
{
    static constexpr std::array<std::string_view, 7> names{"Plain", "Stripes", "Dots", "Wave", "Fruit", "Drop", "Checks"};
};

/// How one product looks: its outline, overall size (metres), two colours and its label's picture.
struct ProductLook
{
    ProductShape shape = ProductShape::Box;
    glm::vec3 size{0.1f};        ///< width (x), height (y), depth (z) of the whole product
    glm::vec4 color{1.0f};       ///< body colour
    glm::vec4 accentColor{1.0f}; ///< cap, lid, label or band
    LabelPicture picture = LabelPicture::Plain;
};
