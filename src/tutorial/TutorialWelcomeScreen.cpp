#include "tutorial/TutorialWelcomeScreen.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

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
        if (self) self->StartRoutine(self->ButtonRoutine());
    });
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
        if (self) self->StartRoutine(self->ControlsRoutine());
    });
}

Routine TutorialWelcomeScreen::ControlsRoutine()
{
    co_await WaitSeconds(1.0);
    if (SceneObject* controls = controlsMenu.Get()) controls->SetActive(true);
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
        self->gameObject().SetActive(false);
        FPS_Constaints::generateTutorialStep.Raise();
    };
    if (SceneObject* button = continueControlsButton.Get())
        Tweens::Scale(button->transform, glm::vec3(0.0f), kGrowSeconds).OnComplete(close);
    else
        close();
}
