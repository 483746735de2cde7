#pragma once
#include <vector>

#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"

/// The start-up sequencer: at creation sets the application's frame-rate
/// target to 60 and switches the objects of `managerSequence` on one after
/// another, `interval` game seconds apart (the first one interval after its
/// own creation), so the list order is the managers' start-up order.
class SingleEntrySequencer : public SingletonManager<SingleEntrySequencer>
{
public:
    std::vector<Ref<SceneObject>> managerSequence;  ///< authored; the objects start inactive
    double interval = 0.1;                          ///< game seconds between activations

    /// Registers as the singleton, sets the frame-rate target, starts the sequence.
    void OnCreate() override;

    static constexpr int targetFrameRate = 60;

private:
    Routine Sequence();
};
