/*
 * Decides which front-end panel may open or close, and in what order, by switching the panels'
 * objects on and off. The panels do their own work when enabled or disabled, such as stopping
 * time, so this class only checks the state and sets it. Requests that do not fit the present
 * state are refused without a change.
 */
#include "frontend/PauseMenu.h"

#include "ads/AdsManager.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIFocus.h"

// Needs the parents active too, so a panel switched on under a hidden parent does not count as
// showing.
bool PauseMenu::Shows(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

bool PauseMenu::AdOnScreen() const
{
    AdsManager* ads = AdsManager::instance.Get();
    return ads && ads->FullScreenShowing();
}

void PauseMenu::OnUpdate()
{
    if (!TouchControls::Of(scene()).GetButtonDown("Pause")) return;
    if (UIFocus::Of(scene()).Top()) return;  // that menu's back button has the key
    OpenPause();
}

bool PauseMenu::OpenPause()
{
    SceneObject* pause = pausePanel.Get();
    // The loading and quit screens block the pause panel, as does a full-screen ad.
    if (!pause || pause->activeSelf() || AdOnScreen() || Shows(loadingScreen) || Shows(quitPanel)) return false;
    // Frees the pointer before the panel appears, so it can be used on the menu.
    Input::Of(scene()).SetPointerCaptured(false);
    pause->SetActive(true);
    return true;
}

bool PauseMenu::ClosePause()
{
    SceneObject* pause = pausePanel.Get();
    if (!pause || !pause->activeSelf() || AdOnScreen()) return false;
    // The options are switched off directly, not through CloseOptions, which would bring the
    // rectangle banner back just before the pause panel goes.
    if (SceneObject* options = optionsPanel.Get()) options->SetActive(false);
    pause->SetActive(false);
    return true;
}

void PauseMenu::OpenOptions()
{
    SceneObject* options = optionsPanel.Get();
    if (!options || options->activeSelf() || !Shows(pausePanel) || AdOnScreen()) return;
    // The options fill the view: the pause panel's rectangle banner gives way while they are open.
    if (AdsManager* ads = AdsManager::instance.Get()) ads->HideRectBanner();
    options->SetActive(true);
}

void PauseMenu::CloseOptions()
{
    SceneObject* options = optionsPanel.Get();
    if (!options) return;
    if (options->activeSelf()) options->SetActive(false);
    // The banner returns only if the pause panel is still showing and the banner is not already
    // up, so a repeated call does not show it twice.
    if (AdsManager* ads = AdsManager::instance.Get(); ads && Shows(pausePanel) && !ads->RectBannerShown())
        ads->ShowRectBanner();
}

void PauseMenu::OpenQuit()
{
    SceneObject* quit = quitPanel.Get();
    if (!quit || quit->activeSelf() || AdOnScreen()) return;
    // The quit panel's pop-in runs on game time, so the game runs again under it.
    ClosePause();
    quit->SetActive(true);
}

std::string PauseMenu::Screen() const
{
    // The order matters because panels overlap: the options open over a pause panel that stays
    // active, so testing "pause" first would hide "options".
    if (Shows(loadingScreen)) return "loading";
    if (Shows(quitPanel)) return "quit";
    if (Shows(optionsPanel)) return "options";
    if (Shows(pausePanel)) return "pause";
    if (Shows(startPanel)) return "start";
    return "game";
}
