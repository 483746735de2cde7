/*
 * Puts the player on a motorcycle and offers the way off while it is at rest. EnterVehicle sets
 * driven, which lets OnUpdate compare the speed each frame and pass the result to Offer. The
 * button's callback leads to ExitVehicle, which clears driven and moves the player beside the
 * machine.
 */
#include "delivery/SetupMotorCycle.h"

#include <cmath>

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "delivery/VehicleHandOver.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "player/FPS_Movement.h"
#include "player/PlayerStateManager.h"
#include "tutorial/TutorialManager.h"
#include "vehicles/MotorCycle.h"

void SetupMotorCycle::OnCreate() { rb = GetComponent<Rigidbody>(); }

void SetupMotorCycle::EnterVehicle()
{
    // The tutorial leads the player by the bike; the motorcycle waits until it is done.
    if (TutorialManager::IsRunning())
    {
        FPS_Constaints::newAlert.Raise("Complete Tutorial First");
        return;
    }
    // Without a lookAtTarget the camera follows the motorcycle's own transform.
    VehicleHandOver::TakeOver(rb, vehicleCamera.Get(), lookAtTarget ? lookAtTarget->transform : transform(), cameraOffset);
    if (SceneObject* r = rider.Get()) r->SetActive(true);
    if (MotorCycle* m = motorCycle.Get())
    {
        m->SetEnabled(true);
        if (AudioSource* a = m->engineSound.Get())
        {
            a->SetLoop(true);
            a->Play();
        }
    }
    driven = true;
}

void SetupMotorCycle::ExitVehicle()
{
    // The button goes first: once driven is false, OnUpdate no longer calls Offer and would leave
    // it showing.
    Offer(false);
    if (MotorCycle* m = motorCycle.Get())
    {
        m->SetEnabled(false);
        if (AudioSource* a = m->engineSound.Get()) a->Stop();
    }
    // It stays where it stopped, parked upright.
    VehicleHandOver::Settle(rb);
    if (SceneObject* r = rider.Get()) r->SetActive(false);
    driven = false;
    FPS_Constaints::playerStateEnable.Raise();
    // The player stands beside it, not back at the shop.
    auto* states = scene().FindObjectOfType<PlayerStateManager>();
    if (FPS_Movement* body = states ? states->playerMovement.Get() : nullptr)
    {
        CharacterController* cc = body->_controller;
        const bool was = cc && cc->enabled();
        // The position is written with the controller off. It comes back on only if it was on
        // before, so a controller disabled elsewhere stays disabled.
        if (was) cc->SetEnabled(false);
        // Facing the way the motorcycle points, level.
        body->transform().SetPosition(transform().TransformPoint(getOffPoint));
        body->transform().SetRotation(EulerMath::FromEuler({0.0f, transform().eulerAngles().y, 0.0f}));
        if (was) cc->SetEnabled(true);
    }
}

void SetupMotorCycle::OnUpdate()
{
    if (!driven) return;
    MotorCycle* m = motorCycle.Get();
    // Slow reversing counts as rest too: -0.05 offers the button, -3 withdraws it. Without a
    // controller nothing is offered.
    Offer(m && std::abs(m->GetSpeedKmph()) <= kRestSpeed);
}

void SetupMotorCycle::OnDisable() { Offer(false); }

void SetupMotorCycle::Offer(bool on)
{
    // OnUpdate calls this every frame while driven, but the event goes out only when the answer
    // changes.
    if (on == offering) return;
    offering = on;
    if (!on)
    {
        FPS_Constaints::button.Raise(UIButtons::VehicleAction, false, nullptr);
        return;
    }
    if (UIManager* ui = UIManager::instance.Get())
        if (Text* t = ui->vehicleActionText.Get()) t->text = buttonMessage;
    // Both the reference and driven are tested at the press, since the ride may have ended after
    // the offer was made.
    Ref<SetupMotorCycle> self(this);
    FPS_Constaints::button.Raise(UIButtons::VehicleAction, true, [self] {
        if (self && self->driven) self->ExitVehicle();
    });
}
