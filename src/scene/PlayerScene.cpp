/*
 * Assembles the first-person player as a tree of scene objects and wires their components to each
 * other by address. The body carries movement, look and state; the head below it carries the view
 * and the hold point, so both follow whatever moves the head. The driving view and the output
 * camera stand outside that tree. Components are created before the ones that point at them, which
 * sets the order of the steps, and the numbers for feel come mostly from the tuning.
 */
#include "scene/PlayerScene.h"

#include "platform/audio/AudioSource.h"
#include "core/sounds/SoundBank.h"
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

// `start` is only read here for its pose, but the address of `afterDriver` is kept by the state
// manager, so that object must outlive the rig.
PlayerScene::Objects PlayerScene::Build(Scene& s, SceneObject& start, SceneObject& afterDriver,
                                        const Tuning::Player& tuning)
{
    const float kBodyRadius = tuning.bodyRadius, kBodyHeight = tuning.bodyHeight;
    Objects out;
    auto& body = s.CreateObject("Player");
    out.body = &body;
    body.layer = SceneLayers::Player;
    body.tag = "Player";
    body.transform.SetPosition(start.transform.position());
    body.transform.SetRotation(start.transform.rotation());

    // Centring the capsule at half its height puts its lowest point on the body's origin, so the
    // origin is where the feet are.
    auto& cc = body.AddComponent<CharacterController>(kBodyRadius, kBodyHeight, glm::vec3(0, kBodyHeight / 2, 0));
    cc.stepOffset = tuning.stepOffset;
    cc.slopeLimit = tuning.slopeLimit;
    cc.SetEnabled(false);  // the walking state switches it on

    // The ground probe fills the capsule's rounded bottom and reaches 6 cm past
    // it: wherever the body rests on something (a kerb's edge under its rim),
    // the probe touches it too.
    auto& ground = s.CreateObject("GroundCheck", &body);
    ground.transform.SetLocalPosition({0, kBodyRadius, 0});

    auto& move = body.AddComponent<FPS_Movement>();
    move.baseSpeed = tuning.walkSpeed;
    move.sprintSpeed = tuning.sprintSpeed;
    // The current speed starts equal to the walking speed, not at the component's own default.
    move.playerSpeed = tuning.walkSpeed;
    move.groundLayer = SceneLayers::GroundMask();
    move.groundCheck = &ground;
    // With a body radius of 0.3 the probe is centred 0.3 above the feet and has radius 0.36, so it
    // ends 0.06 below them.
    move.checkRadius = kBodyRadius + 0.06f;

    auto& head = s.CreateObject("Head", &body);
    out.head = &head;
    head.transform.SetLocalPosition({0, tuning.eyeHeight, 0});

    auto& look = body.AddComponent<FPS_CameraSetup>();
    look.Sensitivity = tuning.lookSensitivity;
    look.cameraSmoothing = tuning.lookSmoothing;
    look.cameraLookAt = &head;

    auto& camObj = s.CreateObject("PlayerCamera", &head);
    auto& playerCam = camObj.AddComponent<VirtualCamera>();
    // Both virtual cameras start at priority 0, so the rig itself prefers neither;
    // PlayerStateManager is given both.
    playerCam.priority = 0;
    playerCam.fieldOfView = tuning.fieldOfView;

    auto& hold = s.CreateObject("HoldPoint", &head);
    out.holdPoint = &hold;
    hold.transform.SetLocalPosition(tuning.holdPoint);

    auto& magic = body.AddComponent<FPS_CameraMagic>();
    magic.fpsMovement = &move;
    magic.playerCamera = &playerCam;
    magic.cameralookAt = &head;
    magic.enableBob = true;
    magic.baseHeadBobSpeed = tuning.headBob.walkSpeed;
    magic.baseHeadBobAmountX = tuning.headBob.walkAmountX;
    magic.baseHeadBobAmountY = tuning.headBob.walkAmountY;
    magic.sprintHeadBobSpeed = tuning.headBob.sprintSpeed;
    magic.sprintHeadBobAmountX = tuning.headBob.sprintAmountX;
    magic.sprintHeadBobAmountY = tuning.headBob.sprintAmountY;
    // The same field of view goes to the virtual camera, to this resting value and to the output
    // camera, so they agree at the start. Change them together.
    magic.basePov = tuning.fieldOfView;
    magic.sprintPov = tuning.sprintFieldOfView;
    magic.povSpeed = tuning.fieldOfViewSpeed;

    auto& feet = s.CreateObject("Footsteps", &body);
    feet.transform.SetLocalPosition({0, 0.5f, 0});
    auto& stepSource = feet.AddComponent<AudioSource>();
    stepSource.SetVolume(tuning.footsteps.volume);
    auto& steps = feet.AddComponent<CharacterSoundManager>();
    steps.fpsMovement = &move;
    steps.source = &stepSource;
    steps.baseStepSpeed = tuning.footsteps.walkInterval;
    steps.sprintStepSpeed = tuning.footsteps.sprintInterval;
    steps.maxDistance = tuning.footsteps.rayLength;
    // Shares the movement's ground mask, so footsteps and the ground probe consider the same
    // layers.
    steps.surfaceLayers = SceneLayers::GroundMask();
    steps.grassStep = SoundBank::Group("FootstepGrass");
    steps.indoorStep = SoundBank::Group("FootstepIndoor");

    // Has no parent, so walking and looking do not carry it along; its pose is not set here.
    auto& driverCamObj = s.CreateObject("DriverCamera");
    auto& driverCam = driverCamObj.AddComponent<VirtualCamera>();
    driverCam.priority = 0;
    driverCam.fieldOfView = tuning.driverFieldOfView;

    auto& states = body.AddComponent<PlayerStateManager>();
    out.states = &states;
    states.playerMovement = &move;
    states.playerCamera = &playerCam;
    states.driverCamera = &driverCam;
    states.afterDriverTransform = &afterDriver;

    auto& mainCam = s.CreateObject("MainCamera");
    out.mainCamera = &mainCam;
    auto& cam = mainCam.AddComponent<Camera>();
    cam.fieldOfView = tuning.fieldOfView;
    // The brain is a service of the scene and holds one output, so building a second rig in the
    // same scene would redirect it to the newer camera.
    s.Service<CameraBrain>().output = &cam;
    return out;
}
