#pragma once
#include <string>

#include "scene/CoreScene.h"
#include "scene/Tuning.h"

class GameOptions;
class LoadingScript;
class PauseMenu;
class Scene;
class SceneObject;
class StartPanel;

/// Builds the front end into a scene: the loading screen, the start panel,
/// the pause button and panel, the quit panel, and the player's part of the
/// options screen. Call it after every other builder, since the start panel
/// takes over switching on the tutorial and order managers.
///
/// Objects under the canvas `ui` ("UI"):
///   "UI/Loading" (LoadingCanvas) with "Screen" (LoadingScript, the bar "Bar/Fill")
///   "UI/StartPanel" (StartPanel, its canvas group), shown from the start under the loading screen
///   "UI/PauseButton"                               opens the pause panel
///   "UI/PausePanel" (inactive; Pause) with "Card/Resume", "Card/Options", "Card/Quit"
///   "UI/QuitPanel" (inactive; GameQuit) with "Inner/Quit", "Inner/Stay"
///   in "UI/Options": "FieldOfView", "LookSpeed" (sliders), "InvertLook",
///   "HeadBob", "Sprint" (switches), "Controls/<action>/Key" and ".../Pad"
/// and "FrontEnd" (PauseMenu, GameOptions, OptionsMenu's owner is the options card).
/// Timings from `file` (empty: assets/frontend.json); a faulty file is `error`.
class FrontEndScene
{
public:
    struct Objects
    {
        LoadingScript* loading = nullptr;
        StartPanel* startPanel = nullptr;
        PauseMenu* pauseMenu = nullptr;
        GameOptions* options = nullptr;
        std::string error;
    };

    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui, const Tuning::Player& player,
                         const std::string& file = "");
};
