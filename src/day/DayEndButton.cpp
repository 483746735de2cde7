#include "day/DayEndButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void DayEndButton::OnEnable()
{
    Tweens::KillTweens(transform());
    Tweens::LocalMoveX(transform(), xEnd, slideSeconds);
}

void DayEndButton::OnDisable()
{
    // Switched off with its object (a scene ending, a parent hidden): nothing to slide.
    if (!gameObject().activeInHierarchy()) return;
    Tweens::KillTweens(transform());
    Ref<SceneObject> self(&gameObject());
    Tweens::LocalMoveX(transform(), xStart, slideSeconds).OnComplete([self] {
        if (SceneObject* o = self.Get()) o->SetActive(false);
    });
}
