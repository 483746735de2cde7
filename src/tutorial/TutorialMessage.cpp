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
    glm::vec3 p = transform().localPosition();
    transform().SetLocalPosition({startX, p.y, p.z});
    StartRoutine(SlideIn());
}

Routine TutorialMessage::SlideIn()
{
    co_await WaitSeconds(0.5);
    TriggerRetractIn();
}

void TutorialMessage::TriggerRetractIn() { Tweens::LocalMoveX(transform(), endX, tweenDuration); }

void TutorialMessage::TriggerRetractOut()
{
    Ref<TutorialMessage> self(this);
    Tweens::LocalMoveX(transform(), startX, tweenDuration).OnComplete([self] {
        if (self) self->gameObject().SetActive(false);
    });
}
