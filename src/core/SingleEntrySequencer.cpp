#include "core/SingleEntrySequencer.h"

#include "platform/scene/Time.h"

void SingleEntrySequencer::OnCreate()
{
    SingletonManager<SingleEntrySequencer>::OnCreate();
    Time::SetTargetFrameRate(targetFrameRate);
    StartRoutine(Sequence());
}

Routine SingleEntrySequencer::Sequence()
{
    // Index, not iterator: a manager switched on may append to the list.
    for (size_t i = 0; i < managerSequence.size(); ++i)
    {
        co_await WaitSeconds(interval);
        if (SceneObject* o = managerSequence[i].Get()) o->SetActive(true);
    }
}
