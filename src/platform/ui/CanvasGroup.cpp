/*
 * Answers each question by walking from the object up to the hierarchy root and folding in the
 * enabled groups on the way. Nothing is cached, so a changed group counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

namespace
{
template <class Fn>
void EachGroup(const SceneObject& obj, Fn fn)
{
    for (const Transform* t = &obj.transform; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) fn(*g);
}
}

float CanvasGroup::AlphaOf(const SceneObject& obj)
{
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    EachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& obj)
{
    bool on = true;
    EachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject& obj)
{
    bool on = true;
    EachGroup(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}
