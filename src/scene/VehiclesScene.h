#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scene/CoreScene.h"
#include "scene/VehicleTuning.h"
#include "vehicles/RoadAutopilot.h"

class BicycleVehicle;
class DestinationManager;
class KTInputController;
class KtVehicleController;
class MotorCycle;
class Rigidbody;
class Scene;
class SceneObject;
class SetupBike;
class SetupMotorCycle;
class SetupVan;
class VehicleManager;
class WaypointManager;
class WheelCollider;

/// The delivery vehicles and their runs.
///
/// Paths: "Town/Bike" (parked at "Town/BikeParking", with "Body" to get on,
/// "Storage" its cargo box, "Rider", "Helmet", "LookAt", "WaypointStart"),
/// "Town/Van" (at "Town/VanParking", with "Body", "Storage" at its back
/// doors with "Drop", "LookAt", "WaypointStart"); "Town/MotorCycle" (at
/// "Town/MotorCycleParking", the spot of assets/vehicles.json, with "Body"
/// to get on, "Rider", "LookAt"); each vehicle's engine loop on its root;
/// the van's dust "<wheel>Dust" at each wheel;
/// "Town/Roads" (the back road and the two cross streets that close the
/// main street into a loop, with the kerb ramps); "Town/EndPoint" (the
/// shop's end point, off until a run's last delivery); "Managers/
/// VehicleManager" with the waypoint manager; "UI/Markers" (the run's
/// markers); the driving input on "UI/DriverControls".
class VehiclesScene
{
public:
    /// The physical parts of one vehicle, as the handling tests drive them.
    struct Parts
    {
        SceneObject* root = nullptr;
        Rigidbody* body = nullptr;
        std::vector<WheelCollider*> wheels;
        KtVehicleController* van = nullptr;
        BicycleVehicle* bike = nullptr;
        MotorCycle* motorCycle = nullptr;
    };
    struct Objects
    {
        Parts van, bike, motorCycle;
        SetupVan* setupVan = nullptr;
        SetupBike* setupBike = nullptr;
        SetupMotorCycle* setupMotorCycle = nullptr;
        VehicleManager* vehicleManager = nullptr;
        WaypointManager* waypointManager = nullptr;
        KTInputController* input = nullptr;
        SceneObject* endPoint = nullptr;
        VehicleTuning tuning;
        std::string error;
    };

    /// The van as it drives (body, wheels, controller off), at a world pose.
    static Parts MakeVan(Scene& scene, SceneObject* parent, const VehicleTuning::Van& t, const glm::vec3& at, float yaw);
    /// The bike as it rides (body, two wheels, controller off).
    static Parts MakeBike(Scene& scene, SceneObject* parent, const VehicleTuning::Bike& t, const glm::vec3& at, float yaw);
    /// The motorcycle as it rides (body, two wheels, controller off).
    static Parts MakeMotorCycle(Scene& scene, SceneObject* parent, const VehicleTuning::Motorcycle& t, const glm::vec3& at,
                                float yaw);
    /// The authored road graph, as the autopilot follows it.
    static RoadGraph Roads(const VehicleTuning& tuning);
    /// The roads closing the town's main street into a loop.
    static void BuildRoads(Scene& scene, SceneObject& town);

    /// Reads assets/vehicles.json and builds everything above into the town,
    /// the managers and the UI; `error` names a bad file.
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& town, SceneObject& ui,
                         DestinationManager* destinations);
};
