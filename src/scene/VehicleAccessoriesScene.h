#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "scene/VehiclesScene.h"

class Button;
class KTCameraSwitcher;
class KTCustomButton;
class KTDoorMechanic;
class KTExitApplication;
class KTFollowCamera;
class KTInputController;
class KTOrbitCamera;
class KTPoliceSiren;
class KTToggleScripts;
class KTVehicleDoor;
class KTVehicleLightControl;
class Scene;
class SceneObject;
class SpotLight;
class VehicleAccessoriesBoarding;

/// Dresses a vehicle with its accessories: lights, siren, doors and cameras,
/// and puts their on-screen buttons with the driving controls.
///
/// The vehicle is given by its root object only: its origin stands on the
/// ground, facing +z; the body is `bodySize` (width, height, length overall)
/// from `bodyBase` metres above the origin, its middle `bodyCentreZ` metres
/// ahead of the origin. Every piece is a new child; nothing else of the
/// vehicle is read or changed.
///
/// Objects under the root ("<root>/Accessories"): "Headlights" (two lamps,
/// each with a spot light lighting the road ahead), "Indicators" (the four
/// corner lamps, blinking together), "ExtraLights" (two fog lamps low at the
/// front, with their own wide beams), "ReverseLights" (two white lamps at the
/// back, one beam backwards), "BrakeLights" (two red lamps), "Siren" (the
/// roof bar: red and blue lamps with turning beacons, and the siren's sound),
/// "RearDoors/Left" and "Right" (hinged leaves that key R swings),
/// "SideDoor" (a sliding door opened by a click or tap on it). Beside the
/// root: "<root>Cameras" (inactive while the vehicle is not driven) with
/// "Chase" (a follow camera) and "Orbit" (an orbit camera, keys 1 and 2 switch
/// it between orbiting and following). Buttons under `buttonParent`:
/// "VehicleButtons" with "Lights", "Signal", "Extra", "Siren", "Camera" in a
/// column at the right edge, clear of the pedals and the top bar. On the
/// accessories also a KTExitApplication whose PageUp switches full screen
/// (its quit key is off: leaving the game is the quit panel's).
///
/// The light control starts disabled; boarding enables it. Where the vehicle
/// has no boarding of its own that does, `followHub` lets the accessories
/// follow the hub's boarding raises (enableVehicle with the van, playerStateEnable).
class VehicleAccessoriesScene
{
public:
    struct Options
    {
        float bodyBase = 0.35f;                 ///< metres from the origin to the body's bottom
        float bodyCentreZ = 0.0f;               ///< metres from the origin to the body's middle, forward
        int layer = 0;                          ///< the layer of every piece (the vehicle's own)
        std::vector<SceneObject*> wheels;       ///< wheel models that get a mudguard keeping with them
        float wheelRadius = 0.35f;              ///< metres, for the mudguards' height over the wheels
        bool followHub = true;
        int cameraPriority = 5;                 ///< the vehicle cameras' priority while driven
    };

    struct Objects
    {
        SceneObject* root = nullptr;            ///< "<root>/Accessories"
        KTVehicleLightControl* lights = nullptr;
        KTPoliceSiren* siren = nullptr;
        KTDoorMechanic* rearLeft = nullptr;
        KTDoorMechanic* rearRight = nullptr;
        KTVehicleDoor* sideDoor = nullptr;
        SceneObject* cameras = nullptr;         ///< "<root>Cameras"
        KTCameraSwitcher* switcher = nullptr;
        KTFollowCamera* chase = nullptr;
        KTOrbitCamera* orbit = nullptr;
        KTFollowCamera* orbitFollow = nullptr;  ///< the orbit rig's following mode (off at start)
        KTToggleScripts* orbitModes = nullptr;
        KTExitApplication* exit = nullptr;
        VehicleAccessoriesBoarding* boarding = nullptr;
        std::vector<SpotLight*> headlightBeams;
        std::vector<SceneObject*> mudguards;    ///< one per wheel given, each following its wheel
        Button* cameraButton = nullptr;
        KTCustomButton* lightsButton = nullptr;
        KTCustomButton* signalButton = nullptr;
        KTCustomButton* extraButton = nullptr;
        KTCustomButton* sirenButton = nullptr;
    };

    /// Builds everything above onto `vehicleRoot` and wires the accessory
    /// buttons and the cameras into `input`.
    static Objects Build(Scene& scene, SceneObject& vehicleRoot, const glm::vec3& bodySize, KTInputController& input,
                         SceneObject* buttonParent, const Options& options);
    static Objects Build(Scene& scene, SceneObject& vehicleRoot, const glm::vec3& bodySize, KTInputController& input,
                         SceneObject* buttonParent)
    {
        return Build(scene, vehicleRoot, bodySize, input, buttonParent, Options{});
    }
    /// Dresses the town's delivery van (as `VehiclesScene` built it) and hands
    /// its light control to the van's boarding; nothing when there is no van.
    static Objects DressVan(Scene& scene, const VehiclesScene::Objects& vehicles);
};
