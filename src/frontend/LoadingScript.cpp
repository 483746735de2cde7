/*
 * Animates the progress bar and swaps this screen for the start screen when the tween completes. A
 * further StartLoading call resets the bar to 0.
 */
#include "frontend/LoadingScript.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void LoadingScript::OnCreate() { StartLoading(); }

void LoadingScript::StartLoading()
{
    Image* bar = progressBar.Get();
    if (!bar) return;
    bar->fillAmount = 0.0f;
    // The tween may outlast this component, so the callback reaches it through a Ref.
    Ref<LoadingScript> self(this);
    Tweens::FillAmount(*bar, 1.0f, progressAnimationMultiplier).OnComplete([self] {
        LoadingScript* me = self.Get();
        if (!me) return;
        ++me->fillsCompleted;
        me->gameObject().SetActive(false);
        if (SceneObject* start = me->startScreen.Get()) start->SetActive(true);
    });
}
