/*
 * Runs the quit panel's ads and its scale animation, and ends the application when asked.
 * Declining shrinks the inner box to 0, which is also the scale the next OnEnable grows it from.
 */
#include "frontend/GameQuit.h"

#include "ads/AdsManager.h"
#include "platform/device/Application.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void GameQuit::OnEnable()
{
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->HideBanner();
        ads->ShowInterstitialAd();
    }
    if (SceneObject* inner = innerPanel.Get()) Tweens::Scale(inner->transform, 1.0f, tweenDuration);
}

void GameQuit::QuitGame()
{
    // Every way out pauses the application first, as a phone does before it stops an app.
    if (!scene().isPaused()) scene().Pause(true);
    Application::Quit();
}

void GameQuit::DeclineQuitGame()
{
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
    SceneObject* inner = innerPanel.Get();
    // With no box to shrink, no tween would end and hide the panel, so it is hidden directly.
    if (!inner)
    {
        gameObject().SetActive(false);
        return;
    }
    Ref<SceneObject> panel(&gameObject());
    // The callback runs later, when the panel may be gone, so it holds a Ref and checks it.
    Tweens::Scale(inner->transform, 0.0f, tweenDuration).OnComplete([panel] {
        if (SceneObject* p = panel.Get()) p->SetActive(false);
    });
}
