#include "platform/scene/MathUtil.h"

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
}
