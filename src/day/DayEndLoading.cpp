/*
 * Runs the end-of-day screen as a chain of tweens, each started when the one before completes.
 * OnEnable brings in backdrop, figures and button in turn; OnContinueButtonClicked starts the next
 * day, shrinks figures and button, and leaves the final fade to LoadLevel. The callbacks hold a
 * Ref to the component and test it first, since it may be gone by the time a tween ends.
 */
#include "day/DayEndLoading.h"

#include "core/FPS_Constaints.h"
#include "day/DayHistoryChart.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "platform/tween/Tweens.h"

void DayEndLoading::OnEnable()
{
    // Cleared only here, so each new showing accepts one continue press.
    closing = false;
    SceneObject* stats = dayEndStats.Get();
    SceneObject* button = continueButton.Get();
    if (stats) stats->transform.SetLocalScale(glm::vec3(0.0f));
    if (button) button->transform.SetLocalScale(glm::vec3(0.0f));
    CanvasGroup* backdrop = loadingImage.Get();
    // The whole opening hangs on the backdrop's fade: without a backdrop, the figures and button
    // stay at zero scale and no sound plays.
    if (!backdrop) return;
    backdrop->alpha = 0.0f;
    Ref<DayEndLoading> self(this);
    Tweens::Fade(*backdrop, 1.0f, fadeDuration).OnComplete([self] {
        if (!self) return;
        // Figures and chart are filled in while still at zero scale, so they are up to date before
        // they grow into view.
        if (DayStatsManager* figures = DayStatsManager::instance.Get()) figures->SetupUI();
        if (SceneObject* s = self->dayEndStats.Get())
            if (DayHistoryChart* chart = s->GetComponentInChildren<DayHistoryChart>()) chart->Refresh();
        FPS_Constaints::playSound.Raise(SoundEffects::DayEndSound);
        SceneObject* s = self->dayEndStats.Get();
        if (!s) return;
        Tweens::Scale(s->transform, glm::vec3(1.0f), self->innerUIFadeDuration).OnComplete([self] {
            if (!self) return;
            if (SceneObject* b = self->continueButton.Get())
                Tweens::Scale(b->transform, glm::vec3(1.0f), self->innerUIFadeDuration);
        });
    });
}

void DayEndLoading::OnContinueButtonClicked()
{
    if (closing) return;
    closing = true;
    // The continue control starts the next day at once; the screen then closes.
    if (DayManager* day = DayManager::instance.Get()) day->NewDay();
    Ref<DayEndLoading> self(this);
    // A missing button or figures block skips its own step, and the chain still goes on.
    auto afterButton = [self] {
        if (!self) return;
        // A screen hidden in the meantime starts no routine.
        if (self->gameObject().activeInHierarchy()) self->StartRoutine(self->LoadLevel());
    };
    auto afterStats = [self, afterButton] {
        if (!self) return;
        if (SceneObject* b = self->continueButton.Get())
            Tweens::Scale(b->transform, glm::vec3(0.0f), self->innerUIFadeDuration).OnComplete(afterButton);
        else
            afterButton();
    };
    if (SceneObject* s = dayEndStats.Get())
        Tweens::Scale(s->transform, glm::vec3(0.0f), innerUIFadeDuration).OnComplete(afterStats);
    else
        afterStats();
}

Routine DayEndLoading::LoadLevel()
{
    co_await WaitSeconds(timeBetweenFade);
    // Looked up after the wait, because the backdrop may have gone during it.
    CanvasGroup* backdrop = loadingImage.Get();
    Ref<DayEndLoading> self(this);
    auto off = [self] {
        if (self) self->gameObject().SetActive(false);
    };
    if (backdrop)
        Tweens::Fade(*backdrop, 0.0f, fadeDuration).OnComplete(off);
    else
        off();
}
