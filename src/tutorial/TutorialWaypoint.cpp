#include "tutorial/TutorialWaypoint.h"

#include <algorithm>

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
    const glm::vec2 screen = Canvas::ScreenSize();
    const glm::vec2 scale = UIRect::ScreenScaleOf(*arrow);
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    SceneObject* sizeFrom = wayPointImage ? &wayPointImage->gameObject() : arrow;
    const glm::vec2 half = sizeFrom->GetComponent<UIRect>() ? sizeFrom->GetComponent<UIRect>()->RectSize() * scale * 0.5f
                                                            : glm::vec2(0.0f);
    const glm::vec3 point = TargetPoint();
    const glm::vec3 viewport = view->WorldToViewportPoint(point);
    glm::vec2 p{viewport.x * screen.x, viewport.y * screen.y};
    float x = p.x;
    const Transform& eye = view->transform();
    if (glm::dot(point - eye.position(), eye.forward()) < 0.0f)
        x = p.x < static_cast<float>(static_cast<int>(screen.x) / 2) ? screen.x - half.x : half.x;
    x = std::clamp(x, half.x, std::max(half.x, screen.x - half.x));
    const float y = std::clamp(p.y, half.y, std::max(half.y, screen.y - half.y));
    // The arrow hangs from the bottom-left corner of the screen, centred on its pivot.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    rect->SetAnchoredPosition({x / scale.x, y / scale.y});
}
