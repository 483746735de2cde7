#pragma once
#include <string>

#include "platform/scene/Component.h"

class Collider;

/// The shop's end point, on after the last delivery of a run: stopping the
/// delivery vehicle in it offers the vehicle action button, which ends the
/// run (the vehicle parks and the player walks again).
class EndPoint : public Component
{
public:
    bool isCarInCollider = false;
    std::string buttonMessage = "Park";

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    /// The vehicle action: ends the run of the vehicle owning `vehicle`.
    void TriggerEvent(Collider& vehicle);

private:
    bool offering = false;
};
