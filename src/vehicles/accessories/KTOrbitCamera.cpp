/*
 * Turns mouse and touch input into a wanted yaw, pitch and distance, then places the camera around
 * its target. Input changes the wanted angles at once, and smoothed copies chase them frame by
 * frame. The distance is moved by a zoom routine that StartZoom replaces whenever a new zoom
 * begins. The pose comes last in the late update, from the values reached by then.
 */
#include "vehicles/accessories/KTOrbitCamera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace
{
constexpr float kMinPitch = 5.0f;
constexpr float kMaxPitch = 90.0f;
}

bool KTOrbitCamera::InMiddleArea(glm::vec2 point, glm::vec2 screen, float share)
{
    // For a 1280 x 720 view and a share of 0.3 the area is 384 x 216, from (448, 252) up to (832,
    // 468).
    const glm::vec2 size = screen * share;
    const glm::vec2 low = (screen - size) * 0.5f;
    const glm::vec2 high = low + size;
    return point.x >= low.x && point.x < high.x && point.y >= low.y && point.y < high.y;
}

glm::vec3 KTOrbitCamera::OrbitPosition(const glm::vec3& targetPosition, float yawDegrees, float pitchDegrees,
                                       float dist)
{
    return targetPosition - EulerMath::FromEuler({pitchDegrees, yawDegrees, 0.0f}) * glm::vec3(0.0f, 0.0f, dist);
}

glm::vec2 KTOrbitCamera::ScreenSize() const
{
    if (const Renderer* r = scene().FindService<Renderer>())
        return {static_cast<float>(r->viewWidth()), static_cast<float>(r->viewHeight())};
    return {1280.0f, 720.0f};
}

void KTOrbitCamera::OnStart()
{
    // The measured distance is not clamped; the zoom limits apply from the first StartZoom on.
    if (distance == 0.0f && target) distance = glm::length(transform().position() - target->transform.position());
}

void KTOrbitCamera::StartZoom(float targetZoom)
{
    // Two routines running at once would both write the distance, so the old one has to end first.
    StopRoutine(zoomRoutine);
    zoomRoutine = StartRoutine(ZoomToTarget(std::clamp(targetZoom, minZoom, maxZoom)));
}

Routine KTOrbitCamera::ZoomToTarget(float targetZoom)
{
    // Starting from the present distance lets a zoom that interrupts another go on without a jump.
    const float startZoom = distance;
    const float startTime = Time::time();
    while (Time::time() - startTime < zoomTime)
    {
        const float t = std::clamp((Time::time() - startTime) / zoomTime, 0.0f, 1.0f);
        distance = startZoom + (targetZoom - startZoom) * t;
        co_await NextFrame();
    }
    // The loop ends on the first frame past zoomTime, so its last blend can fall short of the
    // goal. With a zoomTime of 0 this line alone does the zoom.
    distance = targetZoom;
    zoomRoutine = {};
}

void KTOrbitCamera::OnLateUpdate()
{
    const Input& input = Input::Of(scene());
    const glm::vec2 screen = ScreenSize();
    auto inside = [&](glm::vec2 p) { return InMiddleArea(p, screen, middleAreaPercentage); };

    if (inside(input.mousePosition()) && input.GetMouseButton(MouseButton::Left))
    {
        yaw += rotationSpeed * input.GetAxis("Mouse X");
        pitch = std::clamp(pitch - rotationSpeed * input.GetAxis("Mouse Y"), kMinPitch, kMaxPitch);
    }

    const std::vector<Touch>& touches = input.touches();
    if (touches.size() == 2)
    {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        if (inside(a.position) && inside(b.position) && a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved)
        {
            const float now = glm::length(a.position - b.position);
            // Each position less its delta is where that finger was before, so this is the spread
            // before the move.
            const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
            const float change = (now - before) * zoomSpeed * Time::deltaTime();
            if (change != 0.0f) StartZoom(distance + change);
            yaw += rotationSpeed * (a.deltaPosition.x + b.deltaPosition.x) * 0.5f;
            pitch = std::clamp(pitch - rotationSpeed * (a.deltaPosition.y + b.deltaPosition.y) * 0.5f, kMinPitch,
                               kMaxPitch);
        }
    }
    else
    {
        const float scroll = input.GetAxis("Mouse ScrollWheel");
        if (scroll != 0.0f) StartZoom(distance - scroll * zoomSpeed);
    }

    if (!hasCurrent)
    {
        // The smoothing starts from the camera's own angles.
        const glm::vec3 e = transform().eulerAngles();
        currentYaw = e.y;
        // A pitch read as 350 becomes -10, on the same signed scale as the limits.
        currentPitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        hasCurrent = true;
    }
    const float dt = Time::deltaTime();
    currentYaw = EulerMath::SmoothDampAngle(currentYaw, yaw, rotationVelocityX, rotationSmoothTime, dt);
    currentPitch = EulerMath::SmoothDampAngle(currentPitch, pitch, rotationVelocityY, rotationSmoothTime, dt);
    // Without a target the angles still smooth, but the camera stays where it is.
    if (!target) return;
    const glm::vec3 focus = target->transform.position();
    const glm::vec3 place = OrbitPosition(focus, currentYaw, currentPitch, distance);
    transform().SetPositionAndRotation(place, EulerMath::LookRotation(focus - place, transform().rotation()));
}
