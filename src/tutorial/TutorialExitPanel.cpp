/*
 * Saves that the tutorial is over, then chains the card's grow tween, a wait and the button, each
 * started by the one before. The click shrinks the card and hands over to the ad loop. Tween
 * callbacks hold Refs and test them again, because their objects may be gone by then.
 */
#include "tutorial/TutorialExitPanel.h"

#include "ads/AdsManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr float kGrowSeconds = 0.5f;
}

void TutorialExitPanel::OnEnable()
{
    // The end of the tutorial is saved: it never comes back, and the next
    // start begins the interstitial loop as for a finished tutorial.
    if (TutorialManager* t = TutorialManager::instance.Get())
    {
        t->isTutorial = true;
        t->SaveData();
    }
    SceneObject* card = exitPanelInner.Get();
    // Without a card no tween runs, so the button routine never starts; the tutorial's end is
    // already saved by now.
    if (!card) return;
    card->SetActive(true);
    Ref<TutorialExitPanel> self(this);
    Tweens::Scale(card->transform, glm::vec3(1.0f), kGrowSeconds).OnComplete([self] {
        if (self && self->isActiveAndEnabled()) self->StartRoutine(self->ButtonRoutine());
    });
}

Routine TutorialExitPanel::ButtonRoutine()
{
    co_await WaitSeconds(1.0);
    if (SceneObject* button = continueButton.Get())
    {
        button->SetActive(true);
        Tweens::Scale(button->transform, glm::vec3(1.0f), kGrowSeconds);
    }
}

void TutorialExitPanel::OnClickContinue()
{
    if (SceneObject* button = continueButton.Get()) button->SetActive(false);
    Ref<TutorialExitPanel> self(this);
    Ref<SceneObject> cardRef(exitPanelInner.Get());
    // Shared by the tween and the path without a card, so the panel closes and the ad loop starts
    // either way.
    auto close = [self, cardRef] {
        if (SceneObject* c = cardRef.Get()) c->SetActive(false);
        if (self) self->gameObject().SetActive(false);
        if (AdsManager* ads = AdsManager::instance.Get()) ads->StartLoopInterstitialAd();
    };
    if (SceneObject* card = exitPanelInner.Get())
        Tweens::Scale(card->transform, glm::vec3(0.0f), kGrowSeconds).OnComplete(close);
    else
        close();
}
