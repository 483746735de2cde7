#pragma once
#include <glm/glm.hpp>

#include "delivery/IRidden.h"
#include "delivery/IVehicle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class MotorCycle;
class Rigidbody;
class SceneObject;
class VirtualCamera;

/// The motorcycle parked in the town, ridden for its own sake: it carries
/// no parcels and is no delivery vehicle (drop-off points ignore it). Getting
/// on makes it physical, switches its controller, engine and rider on and
/// hands the driving camera to it; while it stands at rest the vehicle action
/// button offers "Get Off", which leaves it standing where it stopped and
/// puts the player beside it.
class SetupMotorCycle : public Component, public IVehicle, public IRidden
{
public:
    Ref<MotorCycle> motorCycle;
    Ref<SceneObject> rider;          ///< shown while ridden
    Ref<SceneObject> lookAtTarget;   ///< what the driving camera follows
    Ref<VirtualCamera> vehicleCamera;
    glm::vec3 cameraOffset{0.0f, 2.2f, -4.2f};
    /// Where the player stands after getting off, in the motorcycle's own frame, metres.
    glm::vec3 getOffPoint{-1.2f, 0.05f, 0.0f};
    std::string buttonMessage = "Get Off";

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void EnterVehicle() override;
    void ExitVehicle() override;
    bool IsDriven() const override { return driven; }
    /// True while the vehicle action button offers getting off.
    bool IsOffering() const { return offering; }
    /// At rest enough to get off: the speed value within 0.1 either way.
    static constexpr float kRestSpeed = 0.1f;

private:
    void Offer(bool on);

    Rigidbody* rb = nullptr;
    bool driven = false;
    bool offering = false;
};
