#include "tutorial/TutorialWaypoint.h"

#include "platform/scene/Transform.h"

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
