#pragma once
#include <map>

class Scene;
class SceneObject;

/// The shop's shell and the street outside it.
///
/// Paths: "Shop" (root), "Shop/Floor" (tag FootSteps/Indoors, layer
/// Environment/Ground), "Shop/WallA" and "Shop/WallB" (the two walls that
/// move with expansions), "Shop/WallLeft", "Shop/WallFrontLeft",
/// "Shop/WallFrontRight", "Shop/DoorLintel", "Shop/Ceiling", "Shop/Counter",
/// "Shop/Computer", "Shop/Sign" (with "OpenSign" and "ClosedSign"),
/// "Shop/TrashCan" (with "TrashCanPoint"), "Shop/PackingTable",
/// "Shop/PackingSpot", "Shop/DeliveryPoint", "Shop/ShelfPlaces/<n>",
/// "Shop/PlayerStart"; "Town" (root) with "Town/Road" (FootSteps/Outdoors),
/// "Town/PavementNear", "Town/PavementFar" (kerbs 0.15 m high),
/// "Town/GrassBehind", "Town/GrassFar" (FootSteps/Grass), "Town/House<n>" (ten houses:
/// numbers 2 to 12 across the road, 1 to 7 on the shop's side),
/// "Town/AfterDriver", "Town/BikeParking", "Town/VanParking"; "Sun".
class ShopScene
{
public:
    struct Objects
    {
        SceneObject* shop = nullptr;
        SceneObject* town = nullptr;
        SceneObject* openSign = nullptr;
        SceneObject* closedSign = nullptr;
        SceneObject* playerStart = nullptr;
        SceneObject* afterDriver = nullptr;
        std::map<int, SceneObject*> houses;  ///< each house of the town by the number on its door
    };

    /// Builds the shop shell, the street, the houses and the sun.
    static Objects Build(Scene& scene);
};

/// Heights of the authored ground: the street surface and the kerb/shop floor.
inline constexpr float kStreetTop = 0.0f;
inline constexpr float kFloorTop = 0.15f;
