#pragma once
#include <glm/vec3.hpp>

/// The pose a carried object takes relative to the hand point.
class IPickupOffset
{
public:
    virtual ~IPickupOffset() = default;
    /// Holding position in the hand point's local space, metres.
    virtual glm::vec3 GetPosition() const = 0;
    /// Holding rotation as Euler angles in degrees (roll z, pitch x, yaw y), local to the hand point.
    virtual glm::vec3 GetRotation() const = 0;
};
