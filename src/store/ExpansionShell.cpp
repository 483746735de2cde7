/*
 * Fits the parts around two walls by comparing each wall's current position with the one recorded
 * at creation. Each late frame compares the offsets with those last applied and reruns Apply only
 * if they differ. Apply works from the recorded bases, so errors do not build up over a tween.
 */
#include "store/ExpansionShell.h"

#include "platform/render/IndoorLight.h"
#include "platform/scene/SceneObject.h"

void ExpansionShell::OnCreate()
{
    if (SceneObject* w = wallX.Get()) wallXBase = w->transform.localPosition();
    if (SceneObject* w = wallZ.Get()) wallZBase = w->transform.localPosition();
    for (Part& p : parts)
        if (SceneObject* o = p.part.Get())
        {
            p.basePosition = o->transform.localPosition();
            p.baseScale = o->transform.localScale();
        }
    if (IndoorLight* light = room.Get()) roomBaseSize = light->size;
    // Zero stands for the places just recorded, so no part is touched until a wall moves.
    applied = glm::vec2(0.0f);
}

glm::vec2 ExpansionShell::Offsets() const
{
    const SceneObject* x = wallX.Get();
    const SceneObject* z = wallZ.Get();
    // The second component is the z wall's offset, so Apply reads it as d.y.
    return {x ? x->transform.localPosition().x - wallXBase.x : 0.0f, z ? z->transform.localPosition().z - wallZBase.z : 0.0f};
}

void ExpansionShell::OnLateUpdate()
{
    if (Offsets() != applied) Apply();
}

void ExpansionShell::Apply()
{
    const glm::vec2 d = Offsets();
    for (const Part& p : parts)
    {
        SceneObject* o = p.part.Get();
        if (!o) continue;
        glm::vec3 pos = o->transform.localPosition();
        glm::vec3 scale = o->transform.localScale();
        // With offset 2, a stretched part of base scale 10 at x 0 gets scale 12 and x 1: for a
        // unit-sized centred mesh, one edge stays at -5 and the other goes from 5 to 7. Follow
        // takes precedence and moves the full 2. An axis with no flag keeps its current value.
        if (p.stretchX || p.followX || p.centreX)
            pos.x = p.basePosition.x + (p.followX ? d.x : (p.stretchX || p.centreX) ? d.x / 2 : 0.0f);
        if (p.stretchZ || p.followZ || p.centreZ)
            pos.z = p.basePosition.z + (p.followZ ? d.y : (p.stretchZ || p.centreZ) ? d.y / 2 : 0.0f);
        if (p.stretchX) scale.x = p.baseScale.x + d.x;
        if (p.stretchZ) scale.z = p.baseScale.z + d.y;
        o->transform.SetLocalPosition(pos);
        o->transform.SetLocalScale(scale);
    }
    if (IndoorLight* light = room.Get()) light->size = roomBaseSize + glm::vec3(d.x, 0.0f, d.y);
    applied = d;
}
