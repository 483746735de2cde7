/*
 * Projects a world target onto the screen and places a marker there in each late update while
 * startWaypoint is set. ImagePosition works in screen pixels and converts to canvas units only
 * when it writes the rect; ImageDistance then sets the text and shows or hides the marker.
 */
#include "delivery/Waypoint.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

void Waypoint::OnLateUpdate()
{
    if (!startWaypoint) return;
    ImagePosition();
    ImageDistance();
}

void Waypoint::ImagePosition()
{
    Image* image = waypointImage.Get();
    Camera* cam = mainCamera ? mainCamera.Get() : Camera::Main();
    if (!image || !cam || !target || !startPoint) return;
    UIRect* rect = image->gameObject().GetComponent<UIRect>();
    if (!rect) return;
    const glm::vec2 screen = Canvas::ScreenSize();
    const glm::vec2 scale = UIRect::ScreenScaleOf(image->gameObject());
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    const glm::vec2 half = rect->RectSize() * scale * 0.5f;
    const glm::vec3 aim = target->transform.position() + offset;
    const glm::vec3 vp = cam->WorldToViewportPoint(aim);
    const glm::vec2 p{vp.x * screen.x, vp.y * screen.y};
    float x = p.x;
    const Transform& from = startPoint->transform;
    bool behind = glm::dot(target->transform.position() - from.position(), from.forward()) < 0.0f;
    // The side is flipped: on a screen 1920 wide, a target behind that projects to x 300 goes to
    // the right edge, one at 1500 to the left.
    if (behind) x = p.x < static_cast<float>(static_cast<int>(screen.x) / 2) ? screen.x - half.x : half.x;
    // The distance text hangs below the disc: the lowest place keeps it on the screen too.
    float below = 0.0f;
    if (Text* t = distanceText.Get())
        below = std::max(0.0f, UIRect::ScreenRectOf(image->gameObject()).min.y - UIRect::ScreenRectOf(t->gameObject()).min.y);
    // With a half height of 25 pixels and text reaching 30 lower, the centre stays at 55 or above.
    const float loY = half.y + below;
    // A target behind the camera itself projects mirrored: keep it at the edge it lies beyond.
    float hiX = std::max(half.x, screen.x - half.x), hiY = std::max(loY, screen.y - half.y);
    // The max calls above keep the upper bounds from falling under the lower ones on a tiny
    // screen, where std::clamp would be undefined.
    float cx = std::clamp(x, half.x, hiX);
    float cy = std::clamp(p.y, loY, hiY);
    if (vp.z < 0.0f) cy = loY;
    // Exact comparison works because clamp returns a value within range unchanged.
    edge = behind || vp.z < 0.0f || cx != x || cy != p.y;
    placed = {cx, cy};
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    // Pixels become canvas units: 960 at a scale of 0.5 is written as 1920.
    rect->SetAnchoredPosition({cx / scale.x, cy / scale.y});
    if (Image* arrow = edgeArrow.Get())
    {
        arrow->gameObject().SetActive(edge);
        // Points from the screen's centre toward the edge the marker is held at.
        glm::vec2 d = placed - screen * 0.5f;
        // Each offset is weighed against the screen's shape: at 1920 by 1080, an offset of (800,
        // 500) compares 864000 with 960000 and picks the up arrow.
        arrow->sprite = std::abs(d.x) * screen.y > std::abs(d.y) * screen.x ? (d.x > 0 ? "ArrowRight" : "ArrowLeft")
                                                                           : (d.y > 0 ? "ArrowUp" : "ArrowDown");
    }
}

void Waypoint::ImageDistance()
{
    if (!target || !startPoint) return;
    float d = glm::distance(target->transform.position(), startPoint->transform.position());
    imageDistance = d;
    if (Text* t = distanceText.Get()) t->text = fmt::format("{:.1f}m", d);
    // Exactly 5 m hides the marker. Placement goes on while it is hidden, so it reappears in the
    // right spot.
    if (Image* image = waypointImage.Get()) image->gameObject().SetActive(d > 5.0f);
}
