#include "scene/PlayerScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "player/CharacterSoundManager.h"
#include "player/FPS_CameraMagic.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"
#include "player/PlayerStateManager.h"
#include "scene/SceneLayers.h"

namespace
{
// Authored feel of walking and looking.
constexpr float kWalkSpeed = 3.2f;       // m/s
constexpr float kSprintSpeed = 5.6f;     // m/s
constexpr float kEyeHeight = 1.62f;      // m above the feet
constexpr float kBodyRadius = 0.32f;
constexpr float kBodyHeight = 1.8f;
}

PlayerScene::Objects PlayerScene::Build(Scene& s, SceneObject& start, SceneObject& afterDriver)
{
    Objects out;
    auto& body = s.CreateObject("Player");
    out.body = &body;
    body.layer = SceneLayers::Player;
    body.tag = "Player";
    body.transform.SetPosition(start.transform.position());
    body.transform.SetRotation(start.transform.rotation());

    auto& cc = body.AddComponent<CharacterController>(kBodyRadius, kBodyHeight, glm::vec3(0, kBodyHeight / 2, 0));
    cc.stepOffset = 0.3f;
    cc.slopeLimit = 45.0f;
    cc.SetEnabled(false);  // the walking state switches it on

    // The ground probe fills the capsule's rounded bottom and reaches 6 cm past
    // it: wherever the body rests on something (a kerb's edge under its rim),
    // the probe touches it too.
    auto& ground = s.CreateObject("GroundCheck", &body);
    ground.transform.SetLocalPosition({0, kBodyRadius, 0});

    auto& move = body.AddComponent<FPS_Movement>();
    move.baseSpeed = kWalkSpeed;
    move.sprintSpeed = kSprintSpeed;
    move.playerSpeed = kWalkSpeed;
    move.groundLayer = SceneLayers::GroundMask();
    move.groundCheck = &ground;
    move.checkRadius = kBodyRadius + 0.06f;

    auto& head = s.CreateObject("Head", &body);
    out.head = &head;
    head.transform.SetLocalPosition({0, kEyeHeight, 0});

    auto& look = body.AddComponent<FPS_CameraSetup>();
    look.Sensitivity = 2.0f;
    look.cameraSmoothing = 22.0f;
    look.cameraLookAt = &head;

    auto& camObj = s.CreateObject("PlayerCamera", &head);
    auto& playerCam = camObj.AddComponent<VirtualCamera>();
    playerCam.priority = 0;
    playerCam.fieldOfView = 62.0f;

    auto& hold = s.CreateObject("HoldPoint", &head);
    out.holdPoint = &hold;
    hold.transform.SetLocalPosition({0.0f, -0.35f, 0.75f});

    auto& magic = body.AddComponent<FPS_CameraMagic>();
    magic.fpsMovement = &move;
    magic.playerCamera = &playerCam;
    magic.cameralookAt = &head;
    magic.enableBob = true;
    magic.baseHeadBobSpeed = 11.0f;
    magic.baseHeadBobAmountX = 0.018f;
    magic.baseHeadBobAmountY = 0.032f;
    magic.sprintHeadBobSpeed = 15.0f;
    magic.sprintHeadBobAmountX = 0.03f;
    magic.sprintHeadBobAmountY = 0.05f;
    magic.basePov = 62.0f;
    magic.sprintPov = 72.0f;
    magic.povSpeed = 6.0f;

    auto& feet = s.CreateObject("Footsteps", &body);
    feet.transform.SetLocalPosition({0, 0.5f, 0});
    auto& stepSource = feet.AddComponent<AudioSource>();
    stepSource.SetVolume(0.55f);
    auto& steps = feet.AddComponent<CharacterSoundManager>();
    steps.fpsMovement = &move;
    steps.source = &stepSource;
    steps.baseStepSpeed = 0.52f;
    steps.sprintStepSpeed = 0.34f;
    steps.maxDistance = 1.2f;
    steps.surfaceLayers = SceneLayers::GroundMask();
    steps.grassStep = SoundBank::Group("FootstepGrass");
    steps.indoorStep = SoundBank::Group("FootstepIndoor");

    auto& driverCamObj = s.CreateObject("DriverCamera");
    auto& driverCam = driverCamObj.AddComponent<VirtualCamera>();
    driverCam.priority = 0;
    driverCam.fieldOfView = 65.0f;

    auto& states = body.AddComponent<PlayerStateManager>();
    out.states = &states;
    states.playerMovement = &move;
    states.playerCamera = &playerCam;
    states.driverCamera = &driverCam;
    states.afterDriverTransform = &afterDriver;

    auto& mainCam = s.CreateObject("MainCamera");
    out.mainCamera = &mainCam;
    auto& cam = mainCam.AddComponent<Camera>();
    cam.fieldOfView = 62.0f;
    s.Service<CameraBrain>().output = &cam;
    return out;
}
