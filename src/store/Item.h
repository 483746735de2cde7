/*
 * Gives every product and shelving kind a fixed number and a text name. The names stand in the
 * order of the numbers, so names[9] is "Eggs" just as Eggs is 9.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The kind of a product (0-19, sellable) or of a shelving unit (20-23).
/// The number is what the save files and comparisons use.
enum class Item : int32_t
{
    // This is also the default kind of an unclaimed shelf level, so a kind of 0 alone does not
    // show that a level holds yogurt.
    BlueberryYogurt = 0,
    WaterBottle = 1,
    RopicoSoda = 2,
    ColaBottle = 3,
    Butter = 4,
    MarbleCake = 5,
    OrangeJuice = 6,
    Sushi = 7,
    Bread = 8,
    Eggs = 9,
    ChocolateSpread = 10,
    Shampoo = 11,
    DishwasherSoap = 12,
    HoneyJar = 13,
    CerealPuffs = 14,
    JellyJar = 15,
    HandSoap = 16,
    MilkCarton = 17,
    Ketchup = 18,
    Mayonnaise = 19,
    SingleRack = 20,
    DoubleRack = 21,
    SingleFridge = 22,
    DoubleFridge = 23,
};

template <>
struct EnumNames<Item>
{
    // A new kind needs its name at the matching position and a larger array size.
    static constexpr std::array<std::string_view, 24> names{
        "BlueberryYogurt", "WaterBottle", "RopicoSoda",      "ColaBottle", "Butter",     "MarbleCake",
        "OrangeJuice",     "Sushi",       "Bread",           "Eggs",       "ChocolateSpread", "Shampoo",
        "DishwasherSoap",  "HoneyJar",    "CerealPuffs",     "JellyJar",   "HandSoap",   "MilkCarton",
        "Ketchup",         "Mayonnaise",  "SingleRack",      "DoubleRack", "SingleFridge", "DoubleFridge"};
};
