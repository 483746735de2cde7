#include "platform/scene/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace EulerMath
{
namespace
{
glm::quat AxisAngle(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}

glm::quat FromEuler(const glm::vec3& d)
{
    return AxisAngle(d.y, kUp) * AxisAngle(d.x, kRight) * AxisAngle(d.z, kForward);
}

float Wrap360(float degrees)
{
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float DeltaAngle(float a, float b)
{
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

glm::quat Yaw(float degrees) { return AxisAngle(degrees, kUp); }

glm::vec3 ToEuler(const glm::quat& qIn)
{
    glm::quat q = glm::normalize(qIn);
    glm::vec3 f = q * kForward;
    glm::vec3 r = q * kRight;
    glm::vec3 u = q * kUp;
    // f = (cos x sin y, -sin x, cos x cos y); r.y = cos x sin z; u.y = cos x cos z
    float sx = glm::clamp(-f.y, -1.0f, 1.0f);
    float x = glm::degrees(std::asin(sx));
    float y, z;
    if (std::abs(sx) < 0.9999f)
    {
        y = glm::degrees(std::atan2(f.x, f.z));
        z = glm::degrees(std::atan2(r.y, u.y));
    }
    else
    {
        // Looking straight up or down: fold the roll into the yaw.
        z = 0.0f;
        y = glm::degrees(std::atan2(-r.z, r.x));
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback)
{
    float len = glm::length(direction);
    if (len < 1e-6f) return fallback;
    glm::vec3 f = direction / len;
    glm::vec3 up = kUp;
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = fallback * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // The exact step of a critically damped spring, to a third-order Padé
    // approximation of its exponential (good for steps up to the smoothing time).
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never past the target.
    if ((target - current > 0.0f) == (out > target))
    {
        out = target;
        velocity = (out - target) / deltaTime;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}
}
