#pragma once
#include "platform/scene/Layers.h"

class Scene;

/// The scene's layer table: every named layer of the authored world.
namespace SceneLayers
{
inline constexpr int Default = 0;
inline constexpr int Player = 1;
inline constexpr int Ground = 2;            ///< "Environment/Ground": floors, streets, grass
inline constexpr int Wall = 3;              ///< "Environment/Wall"
inline constexpr int Product = 4;           ///< "Interaction/Product": products on shelves
inline constexpr int Box = 5;               ///< "Interaction/Box": cartons and crates lying about
inline constexpr int Shelf = 6;             ///< "Interaction/Shelf": shelf levels
inline constexpr int Furniture = 7;         ///< "Interaction/Furniture": whole shelving units
inline constexpr int TrashCan = 8;          ///< "Interaction/TrashCan"
inline constexpr int Fixture = 9;           ///< "Interaction/Fixture": the sign, the computer
inline constexpr int Parcel = 10;           ///< "Interaction/Parcel": the parcel box on the packing spot
inline constexpr int Cargo = 11;            ///< "Interaction/Cargo": vehicles' cargo spaces
inline constexpr int Vehicle = 12;          ///< "Interaction/Vehicle": the bike and the van
inline constexpr int Held = 13;             ///< "Held": what the player carries
inline constexpr int Zone = 14;             ///< "Trigger/Zone": drop-off, end points, placement volumes
inline constexpr int VehicleBody = 15;      ///< "Vehicle/Body"
inline constexpr int Pedestrian = 16;       ///< "Pedestrian"
inline constexpr int Decoration = 17;       ///< "Decoration": looks only, no collisions that matter

/// Names the layers in the scene's table.
void Install(Scene& scene);
/// Layers the ground probe and footsteps treat as ground: everything the
/// player can stand on (floors and streets, but also cartons, units, fixtures
/// and vehicles it steps onto); not walls, triggers, people or what it holds.
LayerMask GroundMask();
}
