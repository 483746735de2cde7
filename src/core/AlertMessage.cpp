/*
 * Drives the banner by two height tweens with a timed wait between them: the end of the slide-in
 * starts the WaitAndRetract routine, and that routine starts the slide-out. The retract handle
 * ties the steps together, as it lets a new alert cancel a wait that is still running.
 */
#include "core/AlertMessage.h"

#include "core/FPS_Constaints.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void AlertMessage::OnCreate() { alertWait = alertTime; }

void AlertMessage::OnEnable() { FPS_Constaints::newAlert.Subscribe(this, &AlertMessage::NewAlert); }

void AlertMessage::OnDisable() { FPS_Constaints::newAlert.Unsubscribe(this, &AlertMessage::NewAlert); }

std::string AlertMessage::CurrentText() const
{
    Text* label = alertMessageText.Get();
    return label ? label->text : std::string();
}

void AlertMessage::NewAlert(std::string message)
{
    // Without this stop, the earlier alert's wait would run out during the new one and pull the
    // banner back too soon.
    if (retract)
    {
        StopRoutine(retract);
        retract = {};
    }
    if (Text* label = alertMessageText.Get()) label->text = message;
    FPS_Constaints::vibrateEvent.Raise();
    phase = AlertPhase::SlidingIn;
    // The new height tween replaces any running one on the banner (a slide-out
    // in progress stops where it is); only this slide's end starts the wait.
    Ref<AlertMessage> self(this);
    Tweens::MoveY(transform(), messageEndY, slideSeconds).OnComplete([self] {
        if (AlertMessage* banner = self.Get())
        {
            banner->phase = AlertPhase::Shown;
            banner->retract = banner->StartRoutine(banner->WaitAndRetract());
        }
    });
}

Routine AlertMessage::WaitAndRetract()
{
    co_await WaitSeconds(alertWait);
    // The wait is over, so the handle is dropped before the slide; from here a new alert
    // interrupts by replacing the tween.
    retract = {};
    phase = AlertPhase::SlidingOut;
    Ref<AlertMessage> self(this);
    Tweens::MoveY(transform(), messageStartY, slideSeconds).OnComplete([self] {
        if (AlertMessage* banner = self.Get()) banner->phase = AlertPhase::Hidden;
    });
}
