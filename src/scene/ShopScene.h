#pragma once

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
/// "Town/GrassBehind", "Town/GrassFar" (FootSteps/Grass), "Town/House<n>",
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
    };

    /// Builds the shop shell, the street, a few houses and the sun.
    static Objects Build(Scene& scene);
};

/// Heights of the authored ground: the street surface and the kerb/shop floor.
inline constexpr float kStreetTop = 0.0f;
inline constexpr float kFloorTop = 0.15f;
