#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/CanvasGroup.h"

/// The new-order pop-up: it grows in, stays a while and shrinks away for every
/// new order. While it shows it takes presses (its button, wired by the world,
/// opens the shop computer on its orders); between orders it lets them through.
class OrderAlert : public Component
{
public:
    float tweenDuration = 0.3f;    ///< game seconds of each scale tween
    float turnOffDuration = 2.0f;  ///< game seconds the pop-up stays
    Ref<CanvasGroup> canvasGroup;  ///< the pop-up's opacity and whether it takes presses

    /// Subscribes ShowAlert to showOrderAlert.
    void OnCreate() override;
    /// Unsubscribes it.
    void OnDisable() override;
    /// Starts the pop-up routine (a second order while it is up starts another alongside).
    void ShowAlert();

private:
    Routine PopUp();
};
