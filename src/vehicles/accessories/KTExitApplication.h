#pragma once
#include "platform/input/InputCodes.h"
#include "platform/scene/Component.h"

/// Desktop keys of the application: `quitKey` (Escape) quits, `fullscreenKey`
/// (PageUp) switches between full screen at the display's resolution and the
/// window of the size it had before.
class KTExitApplication : public Component
{
public:
    KeyCode quitKey = KeyCode::Escape;        ///< None: no key quits
    KeyCode fullscreenKey = KeyCode::PageUp;  ///< None: no key switches

    /// Remembers the window's size.
    void OnStart() override;
    /// Every frame: the two keys.
    void OnUpdate() override;
    /// Full screen on, or back to the remembered window.
    void ToggleFullscreen();

    bool fullscreen() const { return isFullscreen; }
    int windowWidth() const { return screenWidth; }
    int windowHeight() const { return screenHeight; }

private:
    void RememberScreen();

    bool isFullscreen = false;
    int screenWidth = 0;
    int screenHeight = 0;
};
