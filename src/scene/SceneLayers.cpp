/*
 * Gives a scene's layer table its names and builds the ground mask from the same layer numbers, so
 * names and mask bits refer to one numbering.
 */
#include "scene/SceneLayers.h"

#include "platform/scene/Scene.h"

namespace SceneLayers
{
void Install(Scene& scene)
{
    auto& t = scene.layers;
    t.Set(Default, "Default");
    t.Set(Player, "Player");
    t.Set(Ground, "Environment/Ground");
    t.Set(Wall, "Environment/Wall");
    t.Set(Product, "Interaction/Product");
    t.Set(Box, "Interaction/Box");
    t.Set(Shelf, "Interaction/Shelf");
    t.Set(Furniture, "Interaction/Furniture");
    t.Set(TrashCan, "Interaction/TrashCan");
    t.Set(Fixture, "Interaction/Fixture");
    t.Set(Parcel, "Interaction/Parcel");
    t.Set(Cargo, "Interaction/Cargo");
    t.Set(Vehicle, "Interaction/Vehicle");
    t.Set(Held, "Held");
    t.Set(Zone, "Trigger/Zone");
    t.Set(VehicleBody, "Vehicle/Body");
    t.Set(Pedestrian, "Pedestrian");
    t.Set(Decoration, "Decoration");
}

LayerMask GroundMask()
{
    uint32_t bits = 0;
    // Bit n stands for layer n: Ground (2) adds 4, Product (4) adds 16. A new layer is left out of
    // the ground until it is listed here.
    for (int layer : {Default, Ground, Product, Box, Shelf, Furniture, TrashCan, Fixture, Parcel, Cargo, Vehicle,
                      VehicleBody, Decoration})
        bits |= 1u << static_cast<unsigned>(layer);
    return LayerMask(bits);
}
}
