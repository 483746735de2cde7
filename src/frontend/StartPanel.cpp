#include "frontend/StartPanel.h"

#include "ads/AdsManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void StartPanel::OnCreate() { StartRoutine(StartFade()); }

Routine StartPanel::StartFade()
{
    co_await WaitSeconds(waitDuration);
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
    if (CanvasGroup* group = canvasGroup.Get())
    {
        // A panel on its way out takes no more presses: the game under it can be played.
        group->blocksRaycasts = false;
        Tweens::Fade(*group, 0.0f, fadeDuration);
    }
    co_await WaitSeconds(waitDuration);
    finished = true;
    if (SceneObject* t = tutorialSystem.Get()) t->SetActive(true);
    if (SceneObject* o = orderManager.Get()) o->SetActive(true);
    gameObject().SetActive(false);
}
