#pragma once
#include "scene/Tuning.h"

class Scene;
class SceneObject;
class PlayerStateManager;

/// The player rig.
///
/// Paths: "Player" (the walking body: character controller, FPS_Movement,
/// FPS_CameraSetup, PlayerStateManager, layer Player), "Player/GroundCheck",
/// "Player/Footsteps" (CharacterSoundManager and its audio source),
/// "Player/Head" (tilted by the look, bobbed by FPS_CameraMagic),
/// "Player/Head/PlayerCamera" (the first-person virtual camera),
/// "Player/Head/HoldPoint" (where carried things sit), "DriverCamera" (the
/// driving view's virtual camera, at priority 0) and "MainCamera" (the output
/// camera the live virtual camera drives).
class PlayerScene
{
public:
    struct Objects
    {
        SceneObject* body = nullptr;
        SceneObject* head = nullptr;
        SceneObject* holdPoint = nullptr;
        SceneObject* mainCamera = nullptr;
        PlayerStateManager* states = nullptr;
    };

    /// Builds the rig standing at `start` (position and heading), returning
    /// after-driving placement at `afterDriver`, with the authored feel of
    /// walking and looking (assets/tuning.json "player").
    static Objects Build(Scene& scene, SceneObject& start, SceneObject& afterDriver, const Tuning::Player& tuning);
};

