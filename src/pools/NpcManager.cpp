/*
 * Alternates a random wait with one release attempt. LoadNpc takes a still inactive object from
 * the PoolingManager, hands its walk the paths and only then activates it; releases and skipped
 * keep count.
 */
#include "pools/NpcManager.h"

#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/PoolingManager.h"

void NpcManager::OnCreate()
{
    // A later manager leaves the registration with the first, yet still starts its own loop.
    if (!instance) instance = Ref<NpcManager>(this);
    StartRoutine(SpawnNpc());
}

void NpcManager::OnDestroy()
{
    if (instance.Get() == this) instance.Reset();
}

Routine NpcManager::SpawnNpc()
{
    // Tested before the wait, so clearing startNpc during a wait still lets that one release
    // through.
    while (startNpc)
    {
        co_await WaitSeconds(GetNewSpawnTImer());
        LoadNpc();
    }
}

float NpcManager::GetNewSpawnTImer() const { return Random::Range(minTime, maxTime); }

void NpcManager::LoadNpc()
{
    SplineContainer* paths = splineContainer.Get();
    const int count = paths ? paths->Count() : 0;
    // The path is drawn before the pool is asked, so a skipped release still draws one.
    const int path = Random::Range(0, count);
    ++releases;
    PoolingManager* pool = PoolingManager::Instance.Get();
    SceneObject* npc = pool ? pool->GetSpawnObject(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), PoolName::Npc) : nullptr;
    if (!npc)
    {
        ++skipped;
        return;
    }
    currentNpc = Ref<SceneObject>(npc);
    if (NpcController* controller = npc->GetComponent<NpcController>())
    {
        SplineAnimate* walk = controller->splineAnimate.Get();
        if (walk) walk->SetContainer(paths);
        // The path is chosen before SetActive, because NpcController::OnEnable already starts the
        // walk.
        if (paths) paths->SetMainPath(path);
        npc->SetActive(true);
        if (walk) walk->Play();
    }
}
