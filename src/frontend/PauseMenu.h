#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// Opens and closes the front end's screens over the game: the pause panel
/// (from its on-screen button, or the "Pause" key while no other menu holds
/// the focus), the options screen from the pause panel, and the quit panel.
/// Nothing opens while a full-screen ad owns the screen.
class PauseMenu : public Component
{
public:
    Ref<SceneObject> loadingScreen;
    Ref<SceneObject> startPanel;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> optionsPanel;
    Ref<SceneObject> quitPanel;

    /// The "Pause" key opens the pause panel when nothing else holds the focus.
    void OnUpdate() override;

    /// Opens the pause panel (which stops the game's time); false when refused.
    bool OpenPause();
    /// Closes the pause panel and the options over it (time runs again); false when it was not open.
    bool ClosePause();
    /// Opens the options screen over the pause panel.
    void OpenOptions();
    /// Closes the options screen, back to the pause panel.
    void CloseOptions();
    /// Leaves the pause panel for the quit panel, which asks before the game ends.
    void OpenQuit();
    /// Which front-end screen shows on top: "loading", "start", "quit", "options", "pause" or "game".
    std::string Screen() const;

private:
    static bool Shows(const Ref<SceneObject>& o);
    bool AdOnScreen() const;
};
