/*
 * Runs one walk from activation to switch-off: OnEnable draws an index into npcID, and OnCompleted
 * uses that same stored index to hide the model it showed.
 */
#include "pools/NpcController.h"

#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"

void NpcController::OnEnable()
{
    if (SplineAnimate* walk = splineAnimate.Get()) walk->completed.Subscribe(this, &NpcController::OnCompleted);
    const int id = GetNpcID();
    if (id >= 0 && id < static_cast<int>(characters.size()))
        if (SceneObject* model = characters[static_cast<size_t>(id)].Get()) model->SetActive(true);
    if (SplineAnimate* walk = splineAnimate.Get()) walk->Play();
}

void NpcController::OnDisable()
{
    if (SplineAnimate* walk = splineAnimate.Get()) walk->completed.Unsubscribe(this);
}

int NpcController::GetNpcID()
{
    // An empty list stores 0, which the range checks in OnEnable and OnCompleted then reject, so
    // no model is touched.
    npcID = characters.empty() ? 0 : Random::Range(0, static_cast<int>(characters.size()));
    return npcID;
}

void NpcController::OnCompleted()
{
    if (npcID >= 0 && npcID < static_cast<int>(characters.size()))
        if (SceneObject* model = characters[static_cast<size_t>(npcID)].Get()) model->SetActive(false);
    gameObject().SetActive(false);
}
