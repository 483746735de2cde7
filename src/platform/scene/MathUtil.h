#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// The engine's one place for axis and angle conventions.
/// Y is up, +Z is forward, +X is right. Euler angles are degrees, applied
/// roll (z), then pitch (x), then yaw (y): q = yaw * pitch * roll.
/// Positive pitch looks down; positive yaw turns right.
namespace EulerMath
{
/// Quaternion for Euler angles in degrees (x pitch, y yaw, z roll).
glm::quat FromEuler(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q);
/// Angle in [0, 360).
float Wrap360(float degrees);
/// Signed difference b - a in (-180, 180].
float DeltaAngle(float a, float b);
/// Rotation about the world Y axis by `degrees` (positive turns right).
glm::quat Yaw(float degrees);
/// Rotation whose forward (+Z) is `direction` with its up as near world up as
/// can be (no roll); `fallback` when the direction is zero.
glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback = glm::quat(1, 0, 0, 0));
/// Critically damped approach of `current` toward `target` (spring smoothing):
/// reaches it in about `smoothTime` seconds without overshoot. `velocity` is
/// the caller's state (units per second), updated; `deltaTime` in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// As SmoothDamp, for angles in degrees, going the shorter way about the circle.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
}

inline const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
