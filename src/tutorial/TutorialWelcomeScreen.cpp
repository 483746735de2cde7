/*
 * Runs the welcome screen as a chain in which each stage starts the next: the card grows, the
 * continue button appears, a click shrinks the card, the controls show, and the panel closes and
 * raises the step event. Tween callbacks hand over to timed routines, and reach this component
 * through a Ref since it may be gone by then. OnDisable sets the scales from which the next
 * OnEnable starts.
 */
#include "tutorial/TutorialWelcomeScreen.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "tutorial/TutorialManager.h"

namespace
{
constexpr float kGrowSeconds = 0.5f;
}

void TutorialWelcomeScreen::OnEnable()
{
    closing = false;
    if (SceneObject* controls = controlsMenu.Get()) controls->SetActive(false);
    SceneObject* card = welcomeScreenInner.Get();
    if (!card) return;
    card->SetActive(true);
    Ref<TutorialWelcomeScreen> self(this);
    Tweens::Scale(card->transform, glm::vec3(1.0f), kGrowSeconds).OnComplete([self] {
        // The screen may have been switched off while the card grew; the routine is started only
        // if it is still on.
        if (self && self->isActiveAndEnabled()) self->StartRoutine(self->ButtonRoutine());
    });
}

void TutorialWelcomeScreen::OnDisable()
{
    // Switched off mid-way (the step ended by another raise): the cards' and
    // buttons' motions end here, and the next showing grows from nothing.
    for (Ref<SceneObject>* piece : {&welcomeScreenInner, &continueButton, &continueControlsButton})
        if (SceneObject* o = piece->Get()) Tweens::KillTweens(o->transform);
    if (SceneObject* card = welcomeScreenInner.Get()) card->transform.SetLocalScale(glm::vec3(0.0f));
    if (SceneObject* button = continueButton.Get())
    {
        button->transform.SetLocalScale(glm::vec3(0.0f));
        button->SetActive(false);
    }
    // This one goes back to full size, not zero: TurnOffPanel shrinks it and nothing here grows it
    // again.
    if (SceneObject* button = continueControlsButton.Get()) button->transform.SetLocalScale(glm::vec3(1.0f));
}

Routine TutorialWelcomeScreen::ButtonRoutine()
{
    co_await WaitSeconds(1.0);
    if (SceneObject* button = continueButton.Get())
    {
        button->SetActive(true);
        Tweens::Scale(button->transform, glm::vec3(1.0f), kGrowSeconds);
    }
}

void TutorialWelcomeScreen::OnClickContinue()
{
    // Hidden at once so that a second click cannot start another chain during the shrink.
    if (SceneObject* button = continueButton.Get()) button->SetActive(false);
    SceneObject* card = welcomeScreenInner.Get();
    if (!card)
    {
        StartRoutine(ControlsRoutine());
        return;
    }
    Ref<TutorialWelcomeScreen> self(this);
    Ref<SceneObject> cardRef(card);
    Tweens::Scale(card->transform, glm::vec3(0.0f), kGrowSeconds).OnComplete([self, cardRef] {
        if (SceneObject* c = cardRef.Get()) c->SetActive(false);
        if (self && self->isActiveAndEnabled()) self->StartRoutine(self->ControlsRoutine());
    });
}

Routine TutorialWelcomeScreen::ControlsRoutine()
{
    co_await WaitSeconds(1.0);
    if (SceneObject* controls = controlsMenu.Get()) controls->SetActive(true);
    // The end of this wait and the button both lead to TurnOffPanel; `closing` lets only the first
    // through.
    co_await WaitSeconds(3.0);
    TurnOffPanel();
}

void TutorialWelcomeScreen::TurnOffPanel()
{
    if (closing) return;
    closing = true;
    Ref<TutorialWelcomeScreen> self(this);
    auto close = [self] {
        if (!self) return;
        // Switched off before the raise, so that the next step begins with this screen already
        // gone.
        self->gameObject().SetActive(false);
        // Ends step 0 only while step 0 is current: a step begun meanwhile
        // (another raise during the button's shrink) is not skipped.
        if (!TutorialManager::instance || TutorialManager::IsAt(TutorialStep::Welcome))
            FPS_Constaints::generateTutorialStep.Raise();
    };
    if (SceneObject* button = continueControlsButton.Get())
        Tweens::Scale(button->transform, glm::vec3(0.0f), kGrowSeconds).OnComplete(close);
    else
        close();
}
