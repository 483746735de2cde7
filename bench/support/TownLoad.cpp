#include "support/TownLoad.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"

namespace TownLoad
{
int FillStreet(Scene& scene)
{
    PoolingManager* pools = PoolingManager::Instance.Get();
    NpcManager* npcs = NpcManager::instance.Get();
    SceneObject* walkways = scene.Find("Town/Walkways");
    if (!pools || !walkways || !pools->Find(PoolName::Npc)) return 0;
    auto* paths = walkways->GetComponent<SplineContainer>();
    int out = 0;
    for (const auto& r : *pools->Find(PoolName::Npc))
    {
        SceneObject* npc = r.Get();
        if (!npc || npc->activeSelf()) continue;
        auto* walk = npc->GetComponent<NpcController>()->splineAnimate.Get();
        walk->SetContainer(paths);
        paths->SetMainPath(out % paths->Count());
        npc->SetActive(true);
        ++out;
    }
    if (npcs) npcs->startNpc = true;
    return pools->InUseCount(PoolName::Npc);
}

int PoolSize()
{
    PoolingManager* pools = PoolingManager::Instance.Get();
    return pools && pools->Find(PoolName::Npc) ? static_cast<int>(pools->Find(PoolName::Npc)->size()) : -1;
}
}
