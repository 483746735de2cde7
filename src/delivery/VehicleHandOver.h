#pragma once
#include <glm/glm.hpp>

class Rigidbody;
class Transform;
class VirtualCamera;

/// The physical side of getting on and off a vehicle, the same for every one.
namespace VehicleHandOver
{
/// Getting on: the body becomes physical and awake; the driving camera follows
/// and looks at `target` from `offset` behind it.
void TakeOver(Rigidbody* body, VirtualCamera* camera, Transform& target, const glm::vec3& offset);
/// Getting off: the body stops dead and is parked (kinematic) where it stands.
void Settle(Rigidbody* body);
}
