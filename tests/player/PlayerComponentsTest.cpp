/*
 * Three player components are set up in a small scene and checked one at a time: step sounds
 * chosen by surface tag, the camera lens easing towards its sprint width, and a body moving in
 * mid-air. The sound case calls its component directly and reads what reached the audio backend or
 * the log. The other two step whole frames and repeat the component's arithmetic in a local loop,
 * so they compare against a computed figure rather than a stored one. That makes them depend on
 * the fixture's frameTime matching the length of a stepped frame.
 */
#include <cmath>

#include "core/FPS_Constaints.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "core/sounds/SoundBank.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/VirtualCamera.h"
#include "player/CharacterSoundManager.h"
#include "player/FPS_CameraMagic.h"
#include "player/FPS_Movement.h"
#include "support/SceneFixture.h"

namespace
{
class PlayerParts : public SceneFixture
{
protected:
    // The physics world and the touch controls are asked for here, before a test adds its
    // components, so the set-up order is the same in each test.
    PlayerParts()
    {
        scene->Service<PhysicsWorld>();
        TouchControls::Of(*scene);
    }
};
}

TEST_F(PlayerParts, FootstepSoundsBySurfaceTag)
{
    AudioSystem::Init(true);
    auto& o = scene->CreateObject("Feet");
    auto& src = o.AddComponent<AudioSource>();
    auto& steps = o.AddComponent<CharacterSoundManager>();
    steps.source = &src;
    steps.grassStep = SoundBank::Group("FootstepGrass");
    steps.indoorStep = SoundBank::Group("FootstepIndoor");
    struct Case
    {
        const char* tag;
        const char* clipPrefix;  // nullptr: no sound
        const char* line;        // nullptr: no line
    };
    // Outdoors has no group of its own and takes the indoor clips. Wood, Gravel and an unlisted
    // tag play nothing and only write a log line.
    for (Case c : {Case{"FootSteps/Grass", "FootstepGrass", nullptr}, Case{"FootSteps/Indoors", "FootstepIndoor", nullptr},
                   Case{"FootSteps/Outdoors", "FootstepIndoor", nullptr}, Case{"FootSteps/Wood", nullptr, "Play Wood"},
                   Case{"FootSteps/Gravel", nullptr, "Play Gravel"}, Case{"Untagged", nullptr, "Play Default"}})
    {
        // The request list keeps growing from case to case, so each case compares against the
        // length it found, while the log is emptied instead.
        size_t before = AudioSystem::Null()->requests().size();
        log.Clear();
        steps.PlayFootstep(c.tag);
        auto& req = AudioSystem::Null()->requests();
        if (c.clipPrefix)
        {
            ASSERT_EQ(req.size(), before + 1) << c.tag;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test and accepts whichever clip of the group was drawn.
            EXPECT_EQ(req.back().clip.rfind(c.clipPrefix, 0), 0u) << c.tag << " played " << req.back().clip;
            EXPECT_TRUE(log.lines().empty());
        }
        else
        {
            EXPECT_EQ(req.size(), before) << c.tag;
            EXPECT_TRUE(log.Has(c.line)) << c.tag;
        }
    }
}

TEST_F(PlayerParts, FieldOfViewEasesTowardTheSprintLens)
{
    auto& rig = scene->CreateObject("Rig");
    auto& cam = scene->CreateObject("Cam", &rig).AddComponent<VirtualCamera>();
    auto& magic = rig.AddComponent<FPS_CameraMagic>();
    magic.playerCamera = &cam;
    magic.basePov = 60.0f;
    magic.sprintPov = 80.0f;
    magic.povSpeed = 3.0f;
    Step();  // first frame: the lens takes basePov
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f);
    FPS_Constaints::sprintEffect.Raise(true);
    float fov = 60.0f;
    for (int i = 0; i < 30; ++i)
    {
        Step();
        // Each frame closes a share of the remaining gap. With frames of 1/60 s the share is 0.05:
        // 60 goes to 61, then to 61.95, and is near 75.7 after thirty frames.
        fov += (80.0f - fov) * std::clamp(3.0f * static_cast<float>(frameTime), 0.0f, 1.0f);
    }
    EXPECT_NEAR(cam.fieldOfView, fov, 1e-3f);
    EXPECT_GT(cam.fieldOfView, 70.0f);
    FPS_Constaints::sprintEffect.Raise(false);
    Step(240);
    EXPECT_NEAR(cam.fieldOfView, 60.0f, 0.01f);
}

TEST_F(PlayerParts, AirborneBodyIgnoresTheStickAndFallsScaledBySpeed)
{
    auto& body = scene->CreateObject("Body");
    body.transform.SetPosition({0, 10, 0});
    body.layer = 1;
    body.AddComponent<CharacterController>(0.3f, 1.8f, glm::vec3(0, 0.9f, 0));
    auto& m = body.AddComponent<FPS_Movement>();
    m.baseSpeed = 2.0f;
    m.sprintSpeed = 4.0f;
    m.checkRadius = 0.2f;
    m.groundLayer = LayerMask(~(1u << 1));  // the probe must not find the body itself
    // UpdateMovement is called from outside the movement component, here once a frame by a
    // component on another object.
    struct Driver : Component
    {
        FPS_Movement* m = nullptr;
        void OnUpdate() override { m->UpdateMovement(); }
    };
    scene->CreateObject("Driver").AddComponent<Driver>().m = &m;
    // Both axes are pushed fully over, so an x that stays at zero shows the stick was ignored
    // rather than idle.
    TouchControls::Of(*scene).SetAxis("Joystick Move X", 1.0f);
    TouchControls::Of(*scene).SetAxis("Joystick Move Y", 1.0f);
    Step(10);
    EXPECT_FALSE(m.isGrounded);
    EXPECT_FALSE(m.isMove) << "the stick is read only on the ground";
    EXPECT_NEAR(body.transform.position().x, 0.0f, 1e-5f);
    // Vertical speed after n frames is g·dt·n; while airborne the walking vector
    // is kept, so each frame moves by (last move + vertical speed) × dt × speed.
    const float g = 9.81f, dt = static_cast<float>(frameTime);
    float expectedDrop = 0.0f, lastMove = 0.0f;
    for (int n = 1; n <= 10; ++n)
    {
        // The last move is fed back in before scaling. With dt 1/60 and speed 2 the first move is
        // about -0.00545 and the second (-0.00545 - 0.327) / 30, about -0.0111.
        lastMove = (lastMove - g * dt * static_cast<float>(n)) * dt * m.baseSpeed;
        expectedDrop -= lastMove;
    }
    EXPECT_NEAR(10.0f - body.transform.position().y, expectedDrop, 1e-3f);
}
