/*
 * Keeps a screen arrow on a world point. SetWaypoint and DeactivateWaypoint set the target, the
 * `isStart` flag and the arrow object's visibility; OnLateUpdate then projects the point each
 * frame, picks one of three cues and sets the sprite and position. The work is done in screen
 * pixels from the bottom-left corner, and converted to the canvas's units only at the end.
 */
#include "tutorial/TutorialWaypoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

void TutorialWaypoint::SetWaypoint(Transform& t, glm::vec3 offset)
{
    target = Ref<SceneObject>(&t.gameObject());
    waypointOffset = offset;
    isStart = true;
    if (SceneObject* arrow = arrowObjectTransform.Get()) arrow->SetActive(true);
}

void TutorialWaypoint::DeactivateWaypoint()
{
    target.Reset();
    isStart = false;
    if (SceneObject* arrow = arrowObjectTransform.Get()) arrow->SetActive(false);
}

void TutorialWaypoint::OnDisable()
{
    if (SceneObject* arrow = arrowObjectTransform.Get()) arrow->SetActive(false);
}

glm::vec3 TutorialWaypoint::TargetPoint() const
{
    if (SceneObject* t = target.Get()) return t->transform.position() + waypointOffset;
    return waypointOffset;
}

void TutorialWaypoint::OnLateUpdate()
{
    if (!isStart) return;
    SceneObject* arrow = arrowObjectTransform.Get();
    Camera* view = cam ? cam.Get() : Camera::Main();
    if (!arrow || !view) return;
    UIRect* rect = arrow->GetComponent<UIRect>();
    if (!rect) return;
    bool menuOpen = false;
    for (const Ref<SceneObject>& m : menus) menuOpen |= m && m->activeInHierarchy();
    // Only the image is switched off; placement goes on, so the arrow is already in place when the
    // menu closes.
    if (Image* img = wayPointImage.Get()) img->SetEnabled(!menuOpen);
    const glm::vec2 screen = Canvas::ScreenSize();
    const glm::vec2 scale = UIRect::ScreenScaleOf(*arrow);
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    SceneObject* sizeFrom = wayPointImage ? &wayPointImage->gameObject() : arrow;
    const glm::vec2 half = sizeFrom->GetComponent<UIRect>() ? sizeFrom->GetComponent<UIRect>()->RectSize() * scale * 0.5f
                                                            : glm::vec2(0.0f);
    // Centre positions that keep the whole image on the screen: an image 100 pixels wide on a 1920
    // wide screen gives x from 50 to 1870. The max keeps hi from falling below lo when the image
    // is larger than the screen.
    const glm::vec2 lo = half, hi = glm::max(half, screen - half);
    const glm::vec2 centre = screen * 0.5f;
    const glm::vec3 point = TargetPoint();
    const glm::vec3 viewport = view->WorldToViewportPoint(point);
    const glm::vec2 p{viewport.x * screen.x, viewport.y * screen.y};
    const Transform& eye = view->transform();
    glm::vec2 at;
    std::string sprite;
    if (glm::dot(point - eye.position(), eye.forward()) < 0.0f)
    {
        // Behind: the projection is mirrored, so the place lies on the side opposite p.
        bool right = p.x < static_cast<float>(static_cast<int>(screen.x) / 2);
        at = {right ? hi.x : lo.x, centre.y};
        sprite = right ? "TurnClockwise" : "TurnAnticlockwise";
        lastCue = Cue::TurnAround;
    }
    else if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y)
    {
        at = p;
        sprite = "ArrowDown";
        lastCue = Cue::OnTarget;
    }
    else
    {
        // On the line from the centre to the place, where it meets the edge band.
        glm::vec2 d = p - centre;
        // With a 1920 by 1080 screen and hi (1870, 1030), room is (910, 490); for d (1820, 490)
        // the x side gives t = 0.5, so the arrow sits at (1870, 785).
        glm::vec2 room = hi - centre;
        float t = 1.0f;
        if (std::abs(d.x) > 1e-4f) t = std::min(t, room.x / std::abs(d.x));
        if (std::abs(d.y) > 1e-4f) t = std::min(t, room.y / std::abs(d.y));
        at = glm::clamp(centre + d * t, lo, hi);
        // Scaling by the other screen side compares d with the screen's diagonal, not with 45
        // degrees.
        sprite = std::abs(d.x) * screen.y > std::abs(d.y) * screen.x ? (d.x > 0 ? "ArrowRight" : "ArrowLeft")
                                                                     : (d.y > 0 ? "ArrowUp" : "ArrowDown");
        lastCue = Cue::Edge;
    }
    if (Image* img = wayPointImage.Get()) img->sprite = sprite;
    // The arrow hangs from the bottom-left corner of the screen, centred on its pivot.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    // Dividing by the scale turns pixels into canvas units: x 1870 at scale 1.25 becomes 1496.
    rect->SetAnchoredPosition({at.x / scale.x, at.y / scale.y});
}
