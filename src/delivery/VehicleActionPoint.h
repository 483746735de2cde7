#pragma once
#include <string>

#include "platform/scene/Component.h"

class Collider;
class SceneObject;

/// A trigger volume that offers the vehicle action button while the driven
/// delivery vehicle stands in it at rest (speed value within 0.1 of 0, either
/// way: reversing is moving too), and takes the button back when the vehicle
/// moves, leaves or the point goes off. What the button does is the point's
/// own (`TriggerEvent`).
class VehicleActionPoint : public Component
{
public:
    bool isCarInCollider = false;
    std::string buttonMessage;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Hides the button if the vehicle was inside when the point goes off.
    void OnDisable() override;
    /// The vehicle action, for the vehicle owning `vehicle` (the collider in the point).
    virtual void TriggerEvent(Collider& vehicle) = 0;
    /// The driven vehicle's root when `c` belongs to it, else nullptr.
    static SceneObject* DrivenVehicleOf(Collider& c);
    /// The root of the vehicle owning `c` (its rigid body's object).
    static SceneObject& VehicleRootOf(Collider& c);
    /// The button shows only for a vehicle whose speed value is at most this, forwards or backwards.
    static constexpr float kRestSpeed = 0.1f;
    /// Whether a signed speed value (negative in reverse) counts as standing still.
    static bool AtRest(float speedValue) { return speedValue <= kRestSpeed && speedValue >= -kRestSpeed; }

protected:
    /// Takes the vehicle action button back.
    void HideButton();

    bool offering = false;
};
