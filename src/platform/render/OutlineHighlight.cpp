/*
 * Takes a snapshot of the width and the renderers below the object, which stays in effect until
 * the next Refresh.
 */
#include "platform/render/OutlineHighlight.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

void OutlineHighlight::Refresh()
{
    needsRefresh = false;
    shownWidth = width;
    targets.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) targets.emplace_back(r);
    collected = true;
}

std::vector<MeshRenderer*> OutlineHighlight::Targets() const
{
    std::vector<MeshRenderer*> out;
    // Entries whose reference no longer resolves are skipped, so the result can be shorter than
    // the snapshot.
    for (const Ref<MeshRenderer>& r : targets)
        if (MeshRenderer* m = r.Get()) out.push_back(m);
    return out;
}

void OutlineHighlight::OnEnable()
{
    // Only a first enable collects; enabling again keeps the earlier snapshot.
    if (!collected) Refresh();
    scene().Service<Renderer>().Add(*this);
}

void OutlineHighlight::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
