#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

/// The end-of-day screen. Switched on, its backdrop fades in; then the day's
/// figures are filled in (DayStatsManager::SetupUI) with the history chart,
/// the day-end sound plays, the figures grow into view and then the continue
/// button. Continuing starts the next day (DayManager::NewDay) and shrinks
/// both away, waits `timeBetweenFade` and fades the backdrop out,
/// then switches the screen off. All times are game seconds.
class DayEndLoading : public Component
{
public:
    float fadeDuration = 0.6f;         ///< the backdrop's fade in and out
    float innerUIFadeDuration = 0.35f; ///< each grow and shrink of the figures and the button
    float timeBetweenFade = 0.4f;      ///< from the figures gone to the backdrop fading out
    Ref<CanvasGroup> loadingImage;     ///< the screen's backdrop
    Ref<SceneObject> dayEndStats;      ///< the figures block (with the chart)
    Ref<SceneObject> continueButton;   ///< the continue button

    /// Starts the backdrop's fade-in (the figures and the button start shrunk).
    void OnEnable() override;
    /// The continue button: the next day begins; the figures, then the button
    /// shrink away, then LoadLevel runs. A second press while closing does nothing.
    void OnContinueButtonClicked();
    /// True from the continue press until the screen is off.
    bool IsClosing() const { return closing; }

private:
    Routine LoadLevel();
    bool closing = false;
};
