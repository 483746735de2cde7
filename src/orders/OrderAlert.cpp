/*
 * Each raise of showOrderAlert, from creation until the component is disabled, starts a routine
 * that scales the pop-up in, waits and scales it out.
 */
#include "orders/OrderAlert.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void OrderAlert::OnCreate() { FPS_Constaints::showOrderAlert.Subscribe(this, &OrderAlert::ShowAlert); }

void OrderAlert::OnDisable() { FPS_Constaints::showOrderAlert.Unsubscribe(this, &OrderAlert::ShowAlert); }

void OrderAlert::ShowAlert() { StartRoutine(PopUp()); }

Routine OrderAlert::PopUp()
{
    // While it shows, a click, a tap or the "Order" button takes it (see OrderAlert.h).
    if (CanvasGroup* g = canvasGroup.Get())
    {
        g->alpha = 1;
        g->blocksRaycasts = true;
    }
    Tweens::Scale(transform(), 1.0f, tweenDuration);
    // Counted from the start of the growth: with 2.0 and 0.3 it stands at full size for about 1.7
    // seconds.
    co_await WaitSeconds(turnOffDuration);
    // The completion callback outlives this routine's body, so it captures the Ref and looks the
    // group up again.
    Ref<CanvasGroup> group = canvasGroup;
    Tweens::Scale(transform(), 0.0f, tweenDuration).OnComplete([group] {
        if (CanvasGroup* g = group.Get())
        {
            g->alpha = 0;
            g->blocksRaycasts = false;
        }
    });
}
