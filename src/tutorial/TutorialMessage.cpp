/*
 * Slides the banner in and out along local x and keeps its side tab in step with it. Switching the
 * object on resets x and starts a delayed slide-in; sliding out ends by switching the object off
 * with `retracting` set, so that OnDisable leaves the tab showing.
 */
#include "tutorial/TutorialMessage.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void TutorialMessage::PopulateText(const std::string& text)
{
    currentTutorialString = text;
    if (Text* label = tutorialDescriptionTxt.Get()) label->text = text;
}

void TutorialMessage::OnEnable()
{
    if (SceneObject* tab = retractedTab.Get()) tab->SetActive(false);
    glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({startX, p.y, p.z});
    StartRoutine(SlideIn());
}

Routine TutorialMessage::SlideIn()
{
    co_await WaitSeconds(0.5);
    TriggerRetractIn();
}

void TutorialMessage::OnDisable()
{
    if (retracting) return;
    if (SceneObject* tab = retractedTab.Get()) tab->SetActive(false);
}

void TutorialMessage::TriggerRetractIn() { Tweens::LocalMoveX(transform(), endX, tweenDuration); }

void TutorialMessage::TriggerRetractOut()
{
    // The slide can outlive the component, so the callback holds a Ref and tests it before use.
    Ref<TutorialMessage> self(this);
    Tweens::LocalMoveX(transform(), startX, tweenDuration).OnComplete([self] {
        if (!self) return;
        // Slid away by the player: the tab stays to bring it back.
        self->retracting = true;
        if (SceneObject* tab = self->retractedTab.Get()) tab->SetActive(true);
        self->gameObject().SetActive(false);
        self->retracting = false;
    });
}

void TutorialMessage::BringBack()
{
    if (SceneObject* tab = retractedTab.Get()) tab->SetActive(false);
    gameObject().SetActive(true);
    TriggerRetractIn();
}
